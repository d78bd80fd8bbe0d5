<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AIRenamingManager</name>
    <message>
        <source>Runs entirely on your machine. Nothing is sent to a server.</source>
        <translation>Funciona inteiramente no seu computador. Nada é enviado a um servidor.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent to the server at %1.</source>
        <translation>As miniaturas das imagens são enviadas ao servidor em %1.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent unencrypted to the server at %1.</source>
        <translation>As miniaturas das imagens são enviadas sem criptografia ao servidor em %1.</translation>
    </message>
    <message>
        <source>Failed to rename: </source>
        <translation>Falha ao renomear: </translation>
    </message>
</context>
<context>
    <name>AIRenamingPreset</name>
    <message>
        <source>Descriptive</source>
        <translation>Descritivo</translation>
    </message>
    <message>
        <source>SEO Friendly</source>
        <translation>Otimizado para SEO</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Curto</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
</context>
<context>
    <name>AIRenamingProviderType</name>
    <message>
        <source>Ollama (Local)</source>
        <translation>Ollama (local)</translation>
    </message>
</context>
<context>
    <name>AIRenamingSettingsView</name>
    <message>
        <source>Enable AI Renaming</source>
        <translation>Ativar renomeação por IA</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Provedor</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Chave de API</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Stored securely in your keyring</source>
        <translation>Guardada com segurança no seu chaveiro</translation>
    </message>
    <message>
        <source>Not stored: no keyring (Secret Service) answers, so AI renaming cannot use this key.</source>
        <translation>Não guardada: nenhum chaveiro (Secret Service) responde, então a renomeação por IA não pode usar esta chave.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Compare model pricing</source>
        <translation>Comparar preços dos modelos</translation>
    </message>
    <message>
        <source>Ollama server address</source>
        <translation>Endereço do servidor Ollama</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testar</translation>
    </message>
    <message>
        <source>Refresh models</source>
        <translation>Atualizar modelos</translation>
    </message>
    <message>
        <source>Install a vision model with: ollama pull llava</source>
        <translation>Instale um modelo de visão com: ollama pull llava</translation>
    </message>
    <message>
        <source>Naming Style</source>
        <translation>Estilo de nomes</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Custom prompt</source>
        <translation>Instrução personalizada</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Max filename length</source>
        <translation>Tamanho máximo do nome</translation>
    </message>
    <message>
        <source>No models found</source>
        <translation>Nenhum modelo encontrado</translation>
    </message>
</context>
<context>
    <name>APNGCoder</name>
    <message>
        <source>Failed to encode animated PNG image</source>
        <translation>Falha ao codificar a imagem PNG animada</translation>
    </message>
    <message>
        <source>Failed to write PNG image: </source>
        <translation>Falha ao gravar a imagem PNG: </translation>
    </message>
</context>
<context>
    <name>AboutSettingsView</name>
    <message>
        <source>Reset onboarding?</source>
        <translation>Redefinir a introdução?</translation>
    </message>
    <message>
        <source>The main window will show the first-run steps again.</source>
        <translation>A janela principal mostrará novamente os passos do primeiro uso.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Notas de versão</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentação</translation>
    </message>
    <message>
        <source>Support email</source>
        <translation>E-mail de suporte</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Github</source>
        <translation>Github</translation>
    </message>
    <message>
        <source>App version</source>
        <translation>Versão do aplicativo</translation>
    </message>
    <message>
        <source>Clear cache and reset onboarding</source>
        <translation>Limpar o cache e redefinir a introdução</translation>
    </message>
    <message>
        <source>The tools Tidalbyte downloaded (%1) are moved to the Trash and downloaded again; tools you installed yourself stay.</source>
        <translation>As ferramentas que o Tidalbyte baixou (%1) vão para a Lixeira e são baixadas de novo; as que você mesmo instalou permanecem.</translation>
    </message>
</context>
<context>
    <name>AdvancedSettingsV2View</name>
    <message>
        <source>Automatic hardware acceleration</source>
        <translation>Aceleração por hardware automática</translation>
    </message>
    <message>
        <source>CPU cores for compression</source>
        <translation>Núcleos de CPU para compressão</translation>
    </message>
    <message>
        <source>Limiting cores can improve system performance during compression</source>
        <translation>Limitar os núcleos mantém o sistema ágil durante a compressão</translation>
    </message>
    <message>
        <source>Video encoding codec</source>
        <translation>Codec de vídeo</translation>
    </message>
    <message>
        <source>H.264 or H.265?</source>
        <translation>H.264 ou H.265?</translation>
    </message>
    <message>
        <source>Smallest files, but much slower to encode. Most players can&apos;t play H.266 yet.</source>
        <translation>Arquivos menores, mas codificação muito mais lenta. A maioria dos reprodutores ainda não toca H.266.</translation>
    </message>
    <message>
        <source>Target video FPS</source>
        <translation>FPS alvo do vídeo</translation>
    </message>
    <message>
        <source>Retain image metadata (EXIF, IPTC)</source>
        <translation>Manter metadados da imagem (EXIF, IPTC)</translation>
    </message>
    <message>
        <source>Output image file size could be affected</source>
        <translation>Pode afetar o tamanho do arquivo de saída</translation>
    </message>
    <message>
        <source>Preserve color profile (ICC)</source>
        <translation>Preservar perfil de cor (ICC)</translation>
    </message>
    <message>
        <source>Maintains original color space. May slightly increase file size.</source>
        <translation>Mantém o espaço de cor original. Pode aumentar um pouco o tamanho.</translation>
    </message>
    <message>
        <source>Retain creation date</source>
        <translation>Manter data de criação</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s creation date.</source>
        <translation>Arquivos comprimidos e pastas espelhadas mantêm a data de criação do original.</translation>
    </message>
    <message>
        <source>Linux can read a file&apos;s creation date but cannot set it, so outputs get their own.</source>
        <translation>O Linux consegue ler a data de criação de um arquivo, mas não defini-la; por isso as saídas têm a sua própria.</translation>
    </message>
    <message>
        <source>Retain modification date</source>
        <translation>Manter data de modificação</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s modification date.</source>
        <translation>Arquivos comprimidos e pastas espelhadas mantêm a data de modificação do original.</translation>
    </message>
    <message>
        <source>If the video fps is smaller than target fps, the fps won&apos;t change</source>
        <translation>Se o FPS do vídeo for menor que o alvo, ele não muda</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Move Originals to the Trash?</source>
        <translation>Mover os originais para a Lixeira?</translation>
    </message>
    <message>
        <source>Move to Trash After Compressing</source>
        <translation>Mover para a Lixeira após comprimir</translation>
    </message>
    <message>
        <source>Keep Originals</source>
        <translation>Manter originais</translation>
    </message>
    <message>
        <source>Nothing was compressed</source>
        <translation>Nada foi comprimido</translation>
    </message>
    <message>
        <source>Tidalbyte does not yet compress files handed to it by other programs or links. The files were left unchanged.</source>
        <translation>O Tidalbyte ainda não comprime arquivos passados por outros programas ou links. Os arquivos não foram alterados.</translation>
    </message>
    <message>
        <source>watched folders</source>
        <translation>as pastas monitoradas</translation>
    </message>
    <message>
        <source>clipboard compression</source>
        <translation>a compressão da área de transferência</translation>
    </message>
    <message>
        <source>the drop zone</source>
        <translation>a área de soltar</translation>
    </message>
    <message>
        <source>Tidalbyte keeps running</source>
        <translation>O Tidalbyte continua em execução</translation>
    </message>
    <message>
        <source>It stays on for %1. Start Tidalbyte again to get its window back.</source>
        <translation>Ele continua ativo por causa de %1. Abra o Tidalbyte de novo para ver a janela.</translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original file to the Trash after compressing it.</source>
        <translation>
            <numerusform>Um link pede para mover %n arquivo original para a Lixeira depois de comprimi-lo.</numerusform>
            <numerusform>Um link pede para mover %n arquivos originais para a Lixeira depois de comprimi-los.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original files to the Trash after compressing them.</source>
        <translation>
            <numerusform>Um link pede para mover %n arquivo original para a Lixeira depois de comprimi-lo.</numerusform>
            <numerusform>Um link pede para mover %n arquivos originais para a Lixeira depois de comprimi-los.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 e mais %n</numerusform>
            <numerusform>%1 e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Não comprimido</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its path is longer than the %2 bytes Linux allows. The file was left unchanged.</source>
        <translation>%1 não pode ser aberto: o caminho é mais longo que os %2 bytes que o Linux permite. O arquivo não foi alterado.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the name is not valid UTF-8, and no other name could be made to reach it. The file was left unchanged.</source>
        <translation>%1 não pode ser aberto: o nome não é UTF-8 válido, e não foi possível criar outro nome para acessá-lo. O arquivo não foi alterado.</translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>AppearanceSettingsV2View</name>
    <message>
        <source>The small window at the top of the screen that shows work started outside the main window.</source>
        <translation>A pequena janela no topo da tela que mostra o trabalho iniciado fora da janela principal.</translation>
    </message>
    <message>
        <source>Show confetti when compression finishes</source>
        <translation>Mostrar confete ao terminar a compressão</translation>
    </message>
    <message>
        <source>Requires &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt; to be installed. &lt;a href=&quot;%2&quot;&gt;Read the docs&lt;/a&gt; or &lt;a href=&quot;%3&quot;&gt;test confetti&lt;/a&gt;</source>
        <translation>Requer o &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt;. &lt;a href=&quot;%2&quot;&gt;Leia a documentação&lt;/a&gt; ou &lt;a href=&quot;%3&quot;&gt;teste o confete&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Progress at the top of the screen</source>
        <translation>Progresso no topo da tela</translation>
    </message>
    <message>
        <source>System tray icon style</source>
        <translation>Estilo do ícone na bandeja do sistema</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>In progress</source>
        <translation>Em andamento</translation>
    </message>
</context>
<context>
    <name>ByteCountFormatter</name>
    <message>
        <source>Zero KB</source>
        <translation>0 KB</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation>%1 PB</translation>
    </message>
    <message>
        <source>%1 EB</source>
        <translation>%1 EB</translation>
    </message>
</context>
<context>
    <name>ClipboardWatcher</name>
    <message>
        <source>it could not be read as a picture</source>
        <translation>não foi possível lê-la como imagem</translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Não comprimido</translation>
    </message>
    <message>
        <source>The copied picture was not taken: %1</source>
        <translation>A imagem copiada não foi aceita: %1</translation>
    </message>
</context>
<context>
    <name>CloseShortcut</name>
    <message>
        <source>Close Window</source>
        <translation>Fechar janela</translation>
    </message>
</context>
<context>
    <name>Codec</name>
    <message>
        <source>H.264 (Recommended)</source>
        <translation>H.264 (recomendado)</translation>
    </message>
    <message>
        <source>H.265/HEVC</source>
        <translation>H.265/HEVC</translation>
    </message>
    <message>
        <source>H.266/VVC (Experimental)</source>
        <translation>H.266/VVC (experimental)</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Usage: tidalbyte [OPTION] [FILE… | tidalbyte://LINK…]</source>
        <translation>Uso: tidalbyte [OPÇÃO] [ARQUIVO… | tidalbyte://LINK…]</translation>
    </message>
    <message>
        <source>Makes media files smaller and converts them. Files and links given here go to the Tidalbyte
that already runs, or start it.</source>
        <translation>Deixa arquivos de mídia menores e os converte. Arquivos e links dados aqui vão para o Tidalbyte
que já está aberto, ou o iniciam.</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>mostra esta ajuda e sai</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>mostra a versão e sai</translation>
    </message>
    <message>
        <source>every argument after it is a file or a link</source>
        <translation>cada argumento depois dele é um arquivo ou um link</translation>
    </message>
</context>
<context>
    <name>CommandlineHelper</name>
    <message>
        <source>EPUB compression is handled internally</source>
        <translation>A compressão de EPUB é feita internamente</translation>
    </message>
    <message>
        <source>Video has no audio track to extract</source>
        <translation>O vídeo não tem faixa de áudio para extrair</translation>
    </message>
    <message>
        <source>Your FFmpeg build doesn&apos;t support H.266/VVC encoding</source>
        <translation>Sua versão do FFmpeg não suporta codificação H.266/VVC</translation>
    </message>
    <message>
        <source>gifski setting is incorrect</source>
        <translation>A configuração do gifski está incorreta</translation>
    </message>
    <message>
        <source>FFmpeg setting is not correct</source>
        <translation>A configuração do FFmpeg não está correta</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for the GIF frames</source>
        <translation>Não foi possível criar uma pasta temporária para os quadros do GIF</translation>
    </message>
    <message>
        <source>pngquant setting is incorrect</source>
        <translation>A configuração do pngquant está incorreta</translation>
    </message>
    <message>
        <source>Ghostscript setting is incorrect</source>
        <translation>A configuração do Ghostscript está incorreta</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>A configuração do FFmpeg está incorreta</translation>
    </message>
    <message>
        <source>“%1” is %2 × %3 pixels: a video must be at least 2 pixels wide and high to be encoded</source>
        <translation>“%1” tem %2 × %3 pixels: um vídeo precisa ter pelo menos 2 pixels de largura e de altura para ser codificado</translation>
    </message>
    <message>
        <source>“%1” is too large to make into a GIF: frames of %2 × %3 pixels would need about %4 MB of memory, more than the %5 MB a tool may use</source>
        <translation>“%1” é grande demais para virar um GIF: quadros de %2 × %3 pixels precisariam de cerca de %4 MB de memória, mais que os %5 MB que uma ferramenta pode usar</translation>
    </message>
</context>
<context>
    <name>CompressDialogs</name>
    <message>
        <source>Media files (%1)</source>
        <translation>Arquivos de mídia (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CompressHistoryView</name>
    <message>
        <source>No files has been compressed</source>
        <translation>Nenhum arquivo foi comprimido</translation>
    </message>
    <message>
        <source>Your compression history will appear here.</source>
        <translation>Seu histórico de compressão aparecerá aqui.</translation>
    </message>
    <message>
        <source>Keep compression history</source>
        <translation>Manter histórico de compressão</translation>
    </message>
    <message>
        <source>Latest compression:</source>
        <translation>Última compressão:</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Before the number of rows a page of the history shows.</extracomment>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Data is stored locally on your device.</source>
        <translation>Os dados ficam armazenados só no seu dispositivo.</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Histórico de compressão</translation>
    </message>
    <message>
        <source>Total compressed files: %1</source>
        <translation>Total de arquivos comprimidos: %1</translation>
    </message>
    <message>
        <source>Total reduced size: %1</source>
        <translation>Total economizado: %1</translation>
    </message>
    <message>
        <source>Disabling this will also clear the compression history</source>
        <translation>Desativar isto também apaga o histórico de compressão</translation>
    </message>
</context>
<context>
    <name>CompressIntake</name>
    <message>
        <source>Invalid value</source>
        <translation>Valor inválido</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
    <message>
        <source>Ghostscript is not installed</source>
        <translation>O Ghostscript não está instalado</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>O Ghostscript é necessário para comprimir PDF. Se ainda não o configurou, veja nosso guia.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Abrir guia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>“%1” was left out: Tidalbyte does not compress files of its kind</source>
        <translation>“%1” foi deixado de fora: o Tidalbyte não comprime arquivos desse tipo</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: Tidalbyte does not compress files of their kinds (%1)</source>
        <translation>
            <numerusform>%n arquivo foi deixado de fora: o Tidalbyte não comprime arquivos desse tipo (%1)</numerusform>
            <numerusform>%n arquivos foram deixados de fora: o Tidalbyte não comprime arquivos desses tipos (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its path is longer than the %2 bytes Linux allows</source>
        <translation>“%1” foi deixado de fora: o caminho é mais longo que os %2 bytes que o Linux permite</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their paths are longer than the %2 bytes Linux allows (%1)</source>
        <translation>
            <numerusform>%n arquivo foi deixado de fora: o caminho é mais longo que os %2 bytes que o Linux permite (%1)</numerusform>
            <numerusform>%n arquivos foram deixados de fora: os caminhos são mais longos que os %2 bytes que o Linux permite (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its name is not UTF-8, and no other name could be made to reach it</source>
        <translation>“%1” foi deixado de fora: o nome não é UTF-8, e não foi possível criar outro nome para acessá-lo</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their names are not UTF-8, and no other name could be made to reach them (%1)</source>
        <translation>
            <numerusform>%n arquivo foi deixado de fora: o nome não é UTF-8, e não foi possível criar outro nome para acessá-lo (%1)</numerusform>
            <numerusform>%n arquivos foram deixados de fora: os nomes não são UTF-8, e não foi possível criar outros nomes para acessá-los (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompressView</name>
    <message>
        <source>Double-click to zoom the window</source>
        <translation>Clique duas vezes para ampliar a janela</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Quadro de sugestões</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Pin window on top: %1</source>
        <translation>Janela sempre no topo: %1</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
    </message>
</context>
<context>
    <name>CompressionHistoryModel</name>
    <message>
        <source>%1 reduced</source>
        <translation>%1 economizados</translation>
    </message>
    <message>
        <source>%1 reduced (%2%)</source>
        <translation>%1 economizados (%2%)</translation>
    </message>
</context>
<context>
    <name>CompressionPreset</name>
    <message>
        <source>High Quality</source>
        <translation>Alta qualidade</translation>
    </message>
    <message>
        <source>Web Optimized</source>
        <translation>Otimizado para web</translation>
    </message>
    <message>
        <source>Smallest File Size</source>
        <translation>Menor tamanho de arquivo</translation>
    </message>
    <message>
        <source>Image: %1/%2</source>
        <translation>Imagem: %1/%2</translation>
    </message>
    <message>
        <source>Video: %1/%2</source>
        <translation>Vídeo: %1/%2</translation>
    </message>
    <message>
        <source>GIF: %1</source>
        <translation>GIF: %1</translation>
    </message>
    <message>
        <source>PDF: %1</source>
        <translation>PDF: %1</translation>
    </message>
    <message>
        <source>EPUB: %1</source>
        <translation>EPUB: %1</translation>
    </message>
</context>
<context>
    <name>CoreCount</name>
    <message>
        <source>Max</source>
        <translation>Máximo</translation>
    </message>
</context>
<context>
    <name>CreditsSettingsView</name>
    <message>
        <source>Tidalbyte is powered by awesome open source projects. Special thanks to:</source>
        <translation>O Tidalbyte é feito com ótimos projetos de código aberto. Agradecimentos especiais a:</translation>
    </message>
</context>
<context>
    <name>CutVideoCheck</name>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends at %2 s of %3 s</source>
        <translation>“%1” não pode ser lido como um vídeo completo: os dados terminam em %2 s de %3 s</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its index does</source>
        <translation>“%1” não pode ser lido como um vídeo completo: os dados terminam antes do índice</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: a part of it runs past the end of the file</source>
        <translation>“%1” não pode ser lido como um vídeo completo: uma parte dele ultrapassa o fim do arquivo</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last packet is cut off</source>
        <translation>“%1” não pode ser lido como um vídeo completo: o último pacote está cortado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last pack is cut off</source>
        <translation>“%1” não pode ser lido como um vídeo completo: o último pack está cortado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last cluster is cut off</source>
        <translation>“%1” não pode ser lido como um vídeo completo: o último cluster está cortado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: fragments it lists are missing</source>
        <translation>“%1” não pode ser lido como um vídeo completo: faltam fragmentos que ele lista</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: frames its header counts are missing</source>
        <translation>“%1” não pode ser lido como um vídeo completo: faltam quadros que o cabeçalho conta</translation>
    </message>
    <message>
        <source>The converted file is %1 s long, but “%2” is %3 s: the conversion stopped short, so it was not kept</source>
        <translation>O arquivo convertido tem %1 s, mas “%2” tem %3 s: a conversão parou antes do fim, então ele não foi mantido</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last tag is cut off</source>
        <translation>“%1” não pode ser lido como um vídeo completo: a última tag está cortada</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: it is shorter than the size it states</source>
        <translation>“%1” não pode ser lido como um vídeo completo: é menor do que o tamanho que declara</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: data packets it counts are missing</source>
        <translation>“%1” não pode ser lido como um vídeo completo: faltam pacotes de dados que ele contabiliza</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its tags do</source>
        <translation>“%1” não pode ser lido como um vídeo completo: os dados terminam antes das suas tags</translation>
    </message>
</context>
<context>
    <name>DefaultFinderTagsEditor</name>
    <message>
        <source>Add a tag…</source>
        <translation>Adicionar uma etiqueta…</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <extracomment>The action of a notification: shows the outputs in the file manager.</extracomment>
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>DetailSheet</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Carregando…</translation>
    </message>
</context>
<context>
    <name>DimensionValueRow</name>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valor inválido</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>O valor é grande demais</translation>
    </message>
</context>
<context>
    <name>DoneView</name>
    <message>
        <source>You’re ready to compress.</source>
        <translation>Tudo pronto para comprimir.</translation>
    </message>
    <message>
        <source>A few guides to get more out of Tidalbyte.</source>
        <translation>Alguns guias para aproveitar mais o Tidalbyte.</translation>
    </message>
    <message>
        <source>Start compressing</source>
        <translation>Começar a comprimir</translation>
    </message>
</context>
<context>
    <name>DropAreaView</name>
    <message>
        <source>Choose files or a folder</source>
        <translation>Escolher arquivos ou uma pasta</translation>
    </message>
    <message>
        <source>or</source>
        <extracomment>Between &quot;Click to select videos / images / …&quot; and &quot;drop them here&quot;, each on a line of its own.</extracomment>
        <translation>ou</translation>
    </message>
    <message>
        <source>drop them here</source>
        <translation>solte-os aqui</translation>
    </message>
    <message>
        <source>Click to select videos / images / gifs / pdfs / epubs / folders</source>
        <translation>Clique para escolher vídeos / imagens / GIFs / PDFs / EPUBs / pastas</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressSettingsType</name>
    <message>
        <source>Last used settings</source>
        <translation>Últimas configurações usadas</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressionFileType</name>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
</context>
<context>
    <name>DropZoneManager</name>
    <message>
        <source>Ghostscript is not installed</source>
        <translation>O Ghostscript não está instalado</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>O Ghostscript é necessário para comprimir PDF. Se ainda não o configurou, veja nosso guia.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Abrir guia</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>DropZoneMode</name>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Compress &amp; Open in App</source>
        <translation>Comprimir e abrir no app</translation>
    </message>
</context>
<context>
    <name>DropZoneSettingsV2View</name>
    <message>
        <source>Enable Drop Zone</source>
        <translation>Ativar a área de soltar</translation>
    </message>
    <message>
        <source>Show Drop Zone shortcut</source>
        <translation>Atalho da área de soltar</translation>
    </message>
    <message>
        <source>Drop Zone mode</source>
        <translation>Modo da área de soltar</translation>
    </message>
    <message>
        <source>Compression settings</source>
        <translation>Configurações de compressão</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Remover arquivo de entrada</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nome da pasta</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Change output folder</source>
        <translation>Alterar pasta de saída</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;; not saved.</source>
        <translation>Um nome de pasta não pode conter “/” nem ser “.” ou “..”; não foi salvo.</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Tipo de arquivo</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolução do vídeo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Formato do vídeo</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Remover áudio</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualidade da imagem</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato da imagem</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Qualidade do GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensões do GIF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Qualidade do PDF</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Qualidade do EPUB</translation>
    </message>
</context>
<context>
    <name>DropZoneView</name>
    <message>
        <source>Drop Zone</source>
        <translation>Área de soltar</translation>
    </message>
    <message>
        <source>Compress or Open in App</source>
        <translation>Comprimir ou abrir no app</translation>
    </message>
    <message>
        <source>Drop files here to compress</source>
        <translation>Solte arquivos aqui para comprimir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Open in App</source>
        <translation>Abrir no app</translation>
    </message>
</context>
<context>
    <name>EPUBCompressor</name>
    <message>
        <source>Process failed: </source>
        <translation>Falha no processo: </translation>
    </message>
    <message>
        <source>This EPUB is copy-protected (DRM), so its images are encrypted and can’t be compressed. The original file was left unchanged.</source>
        <translation>Este EPUB é protegido contra cópia (DRM); por isso suas imagens estão criptografadas e não podem ser comprimidas. O arquivo original não foi alterado.</translation>
    </message>
    <message>
        <source>This file is not a valid EPUB</source>
        <translation>Este arquivo não é um EPUB válido</translation>
    </message>
    <message>
        <source>Failed to unpack EPUB</source>
        <translation>Falha ao descompactar o EPUB</translation>
    </message>
    <message>
        <source>Failed to repack EPUB</source>
        <translation>Falha ao recompactar o EPUB</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>method %1</source>
        <translation>método %1</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is packed with a compression method Tidalbyte cannot unpack (%3).</source>
        <translation>“%1” não foi alterado: a entrada “%2” está compactada com um método que o Tidalbyte não consegue descompactar (%3).</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entries “%2” and “%3” name the same file, and unpacking it would keep only one of them.</source>
        <translation>“%1” não foi alterado: as entradas “%2” e “%3” indicam o mesmo arquivo, e descompactá-lo manteria apenas uma delas.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is a file, but its entry “%3” needs a folder of that name.</source>
        <translation>“%1” não foi alterado: a entrada “%2” é um arquivo, mas a entrada “%3” precisa de uma pasta com esse nome.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” did not come through repacking.</source>
        <translation>“%1” não foi alterado: a entrada “%2” se perdeu na recompactação.</translation>
    </message>
</context>
<context>
    <name>EPUBQuality</name>
    <message>
        <source>Best</source>
        <translation>Melhor</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Equilíbrio</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baixa</translation>
    </message>
</context>
<context>
    <name>EpubOptionsView</name>
    <message>
        <source>EPUB quality</source>
        <translation>Qualidade do EPUB</translation>
    </message>
</context>
<context>
    <name>FailedFilesList</name>
    <message>
        <source>Failed files</source>
        <translation>Arquivos com falha</translation>
    </message>
</context>
<context>
    <name>FailureCause</name>
    <message>
        <source>“%1” is empty</source>
        <translation>“%1” está vazio</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: its disk is read-only</source>
        <translation>Nada pode ser salvo em “%1”: o disco é somente leitura</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: there is no permission to write there</source>
        <translation>Nada pode ser salvo em “%1”: não há permissão para gravar ali</translation>
    </message>
    <message>
        <source>There is not enough free space in “%1”</source>
        <translation>Não há espaço livre suficiente em “%1”</translation>
    </message>
    <message>
        <source>“%1” cannot be read: its data is damaged or is not what its name says</source>
        <translation>“%1” não pode ser lido: seus dados estão danificados ou não são o que o nome indica</translation>
    </message>
    <message>
        <source>%1 cannot convert what “%2” holds</source>
        <translation>%1 não consegue converter o conteúdo de “%2”</translation>
    </message>
    <message>
        <source>%1 did not write the output file: %2</source>
        <translation>%1 não gravou o arquivo de saída: %2</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2): %3</source>
        <translation>%1 não conseguiu criar o arquivo de saída (código de saída %2): %3</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: there is no permission to read it</source>
        <translation>Não é possível abrir “%1”: não há permissão para lê-lo</translation>
    </message>
    <message>
        <source>“%1” is not a file Tidalbyte can compress</source>
        <translation>“%1” não é um arquivo que o Tidalbyte possa comprimir</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: its path is longer than the %2 bytes Linux allows</source>
        <translation>“%1” não pode ser aberto: o caminho é mais longo que os %2 bytes que o Linux permite</translation>
    </message>
    <message>
        <source>“%1” is not a media file: it is a playlist that names other files</source>
        <translation>“%1” não é um arquivo de mídia: é uma playlist que aponta para outros arquivos</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3”</source>
        <translation>%1 não consegue decodificar a faixa de áudio %2 de “%3”</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3” (%4)</source>
        <translation>%1 não consegue decodificar a faixa de áudio %2 de “%3” (%4)</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>The file is no longer where it was.</source>
        <translation>O arquivo não está mais onde estava.</translation>
    </message>
    <message>
        <source>Tidalbyte cannot compress this kind of file.</source>
        <translation>O Tidalbyte não consegue comprimir este tipo de arquivo.</translation>
    </message>
    <message>
        <source>A program Tidalbyte needs for this kind of file is missing or not set up.</source>
        <translation>Falta um programa de que o Tidalbyte precisa para este tipo de arquivo, ou ele não está configurado.</translation>
    </message>
    <message>
        <source>The book is copy-protected.</source>
        <translation>O livro é protegido contra cópia.</translation>
    </message>
    <message>
        <source>The video has no sound to extract.</source>
        <translation>O vídeo não tem som para extrair.</translation>
    </message>
    <message>
        <source>The output format cannot keep the video&apos;s transparency.</source>
        <translation>O formato de saída não consegue manter a transparência do vídeo.</translation>
    </message>
    <message>
        <source>Compressing took far too long and was stopped.</source>
        <translation>A compressão demorou demais e foi interrompida.</translation>
    </message>
    <message>
        <source>The program doing the work stopped unexpectedly.</source>
        <translation>O programa que fazia o trabalho parou inesperadamente.</translation>
    </message>
    <message>
        <source>The result could not be saved: check the output folder&apos;s permissions and free space.</source>
        <translation>Não foi possível salvar o resultado: verifique as permissões e o espaço livre da pasta de saída.</translation>
    </message>
    <message>
        <source>The file seems damaged, or its content is not what its name says.</source>
        <translation>O arquivo parece danificado, ou seu conteúdo não é o que o nome indica.</translation>
    </message>
    <message>
        <source>Pages went missing while compressing, so nothing was kept.</source>
        <translation>Páginas se perderam durante a compressão, então nada foi mantido.</translation>
    </message>
    <message>
        <source>Stopped before it was done.</source>
        <translation>Interrompido antes de terminar.</translation>
    </message>
    <message>
        <source>The file could not be compressed.</source>
        <translation>Não foi possível comprimir o arquivo.</translation>
    </message>
    <message>
        <source>The file is empty: there is nothing in it to compress.</source>
        <translation>O arquivo está vazio: não há nada nele para comprimir.</translation>
    </message>
    <message>
        <source>The result came out shorter than the file, so it was not kept.</source>
        <translation>O resultado ficou mais curto que o arquivo, então não foi mantido.</translation>
    </message>
    <message>
        <source>You have no permission to read the file.</source>
        <translation>Você não tem permissão para ler o arquivo.</translation>
    </message>
    <message>
        <source>The file needs a password to be opened.</source>
        <translation>O arquivo precisa de uma senha para ser aberto.</translation>
    </message>
    <message>
        <source>This is a folder, pipe or device, not a file Tidalbyte can compress.</source>
        <translation>Isto é uma pasta, um pipe ou um dispositivo, não um arquivo que o Tidalbyte possa comprimir.</translation>
    </message>
    <message>
        <source>The file holds no picture to compress or convert.</source>
        <translation>O arquivo não contém imagem para comprimir ou converter.</translation>
    </message>
    <message>
        <source>Compressing the file would need more memory than Tidalbyte may use.</source>
        <translation>Comprimir o arquivo precisaria de mais memória do que o Tidalbyte pode usar.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>The data couldn&apos;t be read because the key &quot;%1&quot; is missing.</source>
        <translation>Não foi possível ler os dados porque a chave “%1” está faltando.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a text.</source>
        <translation>Não foi possível ler os dados porque “%1” não é um texto.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a whole number.</source>
        <translation>Não foi possível ler os dados porque “%1” não é um número inteiro.</translation>
    </message>
    <message>
        <source>Invalid date format: </source>
        <translation>Formato de data inválido: </translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;response&quot; is not a text.</source>
        <translation>Não foi possível ler os dados porque “response” não é um texto.</translation>
    </message>
</context>
<context>
    <name>FeedbackBackendClient</name>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s https address.</source>
        <translation>Nenhum serviço de sugestões configurado: a configuração “%1” precisa do endereço https do projeto.</translation>
    </message>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s publishable key.</source>
        <translation>Nenhum serviço de sugestões configurado: a configuração “%1” precisa da chave pública do projeto.</translation>
    </message>
    <message>
        <source>The feedback service sent more data than expected.</source>
        <translation>O serviço de sugestões enviou mais dados do que o esperado.</translation>
    </message>
    <message>
        <source>The feedback service answered with HTTP status %1.</source>
        <translation>O serviço de sugestões respondeu com o status HTTP %1.</translation>
    </message>
    <message>
        <source>A vote needs the id of its request.</source>
        <translation>Um voto precisa do identificador do seu pedido.</translation>
    </message>
    <message>
        <source>A vote count cannot be below zero.</source>
        <translation>A contagem de votos não pode ser negativa.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because it isn&apos;t in the correct format.</source>
        <translation>Não foi possível ler os dados porque não estão no formato correto.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;upvotes&quot; is not a whole number.</source>
        <translation>Não foi possível ler os dados porque “upvotes” não é um número inteiro.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because a row is not an object.</source>
        <translation>Não foi possível ler os dados porque uma linha não é um objeto.</translation>
    </message>
    <message>
        <source>The feedback service did not answer in time.</source>
        <translation>O serviço de sugestões não respondeu a tempo.</translation>
    </message>
</context>
<context>
    <name>FeedbackBoardView</name>
    <message>
        <source>Feedback Board</source>
        <translation>Quadro de sugestões</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>New Feedback</source>
        <translation>Nova sugestão</translation>
    </message>
    <message>
        <source>Loading requests...</source>
        <translation>Carregando pedidos…</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Tentar novamente</translation>
    </message>
</context>
<context>
    <name>FeedbackRowView</name>
    <message>
        <source>Developer&apos;s response:</source>
        <translation>Resposta do desenvolvedor:</translation>
    </message>
</context>
<context>
    <name>FfmpegLibraries</name>
    <message>
        <source>The library %1 has no function %2</source>
        <translation>A biblioteca %1 não tem a função %2</translation>
    </message>
    <message>
        <source>The library %1 could not be loaded: %2</source>
        <translation>Não foi possível carregar a biblioteca %1: %2</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Could not download %1 (HTTP %2).</source>
        <translation>Não foi possível baixar %1 (HTTP %2).</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>O endereço de download não é válido.</translation>
    </message>
    <message>
        <source>Could not download %1: it is larger than %2 MB.</source>
        <translation>Não foi possível baixar %1: é maior que %2 MB.</translation>
    </message>
    <message>
        <source>Could not create the folder for %1.</source>
        <translation>Não foi possível criar a pasta para %1.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>O download foi cancelado.</translation>
    </message>
    <message>
        <source>Could not download %1: the server sent it to an address that is not secure.</source>
        <translation>Não foi possível baixar %1: o servidor o redirecionou para um endereço inseguro.</translation>
    </message>
    <message>
        <source>Could not download %1: the server stopped answering.</source>
        <translation>Não foi possível baixar %1: o servidor parou de responder.</translation>
    </message>
    <message>
        <source>Could not download %1: %2</source>
        <translation>Não foi possível baixar %1: %2</translation>
    </message>
    <message>
        <source>Could not download %1: the transfer broke off.</source>
        <translation>Não foi possível baixar %1: a transferência foi interrompida.</translation>
    </message>
    <message>
        <source>Could not download %1: it took too long.</source>
        <translation>Não foi possível baixar %1: demorou demais.</translation>
    </message>
</context>
<context>
    <name>FileGridView</name>
    <message>
        <source>Show as tree</source>
        <translation>Mostrar como árvore</translation>
    </message>
    <message>
        <source>You can change this settings anytime in Settings → File Management</source>
        <translation>Você pode mudar isto quando quiser em Configurações → Gerenciamento de arquivos</translation>
    </message>
    <message numerus="yes">
        <source>Thumbnails are not shown for more than %n files</source>
        <translation>
            <numerusform>Miniaturas não são mostradas para mais de %n arquivo</numerusform>
            <numerusform>Miniaturas não são mostradas para mais de %n arquivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileInfoOverlay</name>
    <message>
        <source>Trim video</source>
        <translation>Cortar vídeo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>FileManagementSettingsView</name>
    <message>
        <source>Warning!</source>
        <translation>Atenção!</translation>
    </message>
    <message>
        <source>Please note that the compressed video may not retain the same level of quality as the original. Therefore, it is advisable not to substitute the original video with its compressed version for storage purposes.

You can find the removed video in the Trash bin.</source>
        <translation>Observe que o vídeo comprimido pode não manter o mesmo nível de qualidade do original. Por isso, não é recomendável substituir o vídeo original pela versão comprimida para guardar.

Você encontra o vídeo removido na Lixeira.</translation>
    </message>
    <message>
        <source>Understood</source>
        <translation>Entendi</translation>
    </message>
    <message>
        <source>Remove input files after compressing</source>
        <translation>Remover arquivos de entrada após comprimir</translation>
    </message>
    <message>
        <source>You can find the removed file in the Trash bin.</source>
        <translation>Você encontra o arquivo removido na Lixeira.</translation>
    </message>
    <message>
        <source>Copy output files to clipboard</source>
        <translation>Copiar arquivos de saída para a área de transferência</translation>
    </message>
    <message>
        <source>Thumbnail preview limit</source>
        <translation>Limite de miniaturas</translation>
    </message>
    <message>
        <source> files</source>
        <translation> arquivos</translation>
    </message>
    <message>
        <source>On drop files and folders into main window</source>
        <translation>Ao soltar arquivos e pastas na janela principal</translation>
    </message>
    <message>
        <source>Include files in subfolders recursively</source>
        <translation>Incluir arquivos das subpastas</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profundidade máxima</translation>
    </message>
    <message>
        <source>Apply tags to compressed files</source>
        <translation>Aplicar etiquetas aos arquivos comprimidos</translation>
    </message>
    <message>
        <source>Existing tags on the original file are preserved.</source>
        <translation>As etiquetas existentes no arquivo original são mantidas.</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Formato do nome do arquivo de saída</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Aplicar %1</translation>
    </message>
    <message>
        <source>Example: input1.mov → </source>
        <translation>Exemplo: input1.mov → </translation>
    </message>
    <message>
        <source>Example: input2.mov → </source>
        <translation>Exemplo: input2.mov → </translation>
    </message>
    <message>
        <source>Hold Alt key to append files.</source>
        <translation>Segure Alt para acrescentar arquivos.</translation>
    </message>
    <message>
        <source>Hold Alt key to replace files.</source>
        <translation>Segure Alt para substituir arquivos.</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
</context>
<context>
    <name>FileNameFormat</name>
    <message>
        <source>The format cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;: outputs must stay in their folder.</source>
        <translation>O formato não pode conter “/” nem ser “.” ou “..”: as saídas devem ficar na sua pasta.</translation>
    </message>
</context>
<context>
    <name>FileStatusBadge</name>
    <message>
        <source>Processing</source>
        <translation>Processando</translation>
    </message>
    <message>
        <source>Original kept</source>
        <translation>Original mantido</translation>
    </message>
    <message>
        <source>Reduced %1</source>
        <translation>%1 economizados</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Comprimido</translation>
    </message>
</context>
<context>
    <name>FileTreeModel</name>
    <message numerus="yes">
        <source>%1, folder of %n files</source>
        <translation>
            <numerusform>%1, pasta com %n arquivo</numerusform>
            <numerusform>%1, pasta com %n arquivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileTreeRow</name>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
</context>
<context>
    <name>FileTreeView</name>
    <message>
        <source>Jump to current</source>
        <translation>Ir para o atual</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Arquivos de entrada</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar no gerenciador de arquivos</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagButton</name>
    <message>
        <source>Remove %1 from defaults</source>
        <translation>Remover %1 dos padrões</translation>
    </message>
    <message>
        <source>Add %1 to defaults</source>
        <translation>Adicionar %1 aos padrões</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagsPicker</name>
    <message>
        <source>Your tags</source>
        <translation>Suas etiquetas</translation>
    </message>
</context>
<context>
    <name>FinderTagChipEditor</name>
    <message>
        <source>Add</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>A tag name cannot contain a comma.</source>
        <translation>O nome de uma etiqueta não pode conter vírgula.</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsV2View</name>
    <message>
        <source>Restart to apply language?</source>
        <translation>Reiniciar para aplicar o idioma?</translation>
    </message>
    <message>
        <source>Tidalbyte needs to restart before the new language is used.</source>
        <translation>O Tidalbyte precisa reiniciar para usar o novo idioma.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Depois</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Iniciar ao entrar na sessão</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Only show notification when switched to other apps</source>
        <translation>Notificar só quando estiver em outro aplicativo</translation>
    </message>
    <message>
        <source>Shows Tidalbyte&apos;s windows in the taskbar. Some desktops ignore this.</source>
        <translation>Mostra as janelas do Tidalbyte na barra de tarefas. Alguns ambientes ignoram isto.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons; Tidalbyte stays reachable from its windows.</source>
        <translation>Este ambiente não mostra ícones na bandeja; o Tidalbyte continua acessível pelas suas janelas.</translation>
    </message>
    <message>
        <source>Show main window at launch</source>
        <translation>Mostrar a janela principal ao iniciar</translation>
    </message>
    <message>
        <source>Show main window shortcut</source>
        <translation>Atalho da janela principal</translation>
    </message>
    <message>
        <source>Pin main window on top</source>
        <translation>Janela principal sempre no topo</translation>
    </message>
    <message>
        <source>Toggle shortcut</source>
        <translation>Atalho para alternar</translation>
    </message>
    <message>
        <source>Share anonymous analytics</source>
        <translation>Compartilhar estatísticas anônimas</translation>
    </message>
    <message>
        <source>Put computer to sleep when finished compressing</source>
        <translation>Suspender o computador ao terminar a compressão</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>Mostrar na barra de tarefas</translation>
    </message>
    <message>
        <source>Show system tray icon</source>
        <translation>Mostrar ícone na bandeja do sistema</translation>
    </message>
</context>
<context>
    <name>GhostscriptSetup</name>
    <message>
        <source>Homebrew could not install Ghostscript (exit code %1).</source>
        <translation>O Homebrew não conseguiu instalar o Ghostscript (código de saída %1).</translation>
    </message>
    <message>
        <source>Homebrew finished, but %1 does not run.</source>
        <translation>O Homebrew terminou, mas %1 não executa.</translation>
    </message>
    <message>
        <source>Homebrew could not be started: %1</source>
        <translation>Não foi possível iniciar o Homebrew: %1</translation>
    </message>
    <message>
        <source>%1 does not run.</source>
        <translation>%1 não executa.</translation>
    </message>
    <message>
        <source>Ghostscript installed successfully</source>
        <translation>Ghostscript instalado com sucesso</translation>
    </message>
</context>
<context>
    <name>GifDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>25%</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Porcentagem</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largura máxima</translation>
    </message>
</context>
<context>
    <name>GifOptionsView</name>
    <message>
        <source>Gif quality</source>
        <translation>Qualidade do GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensões do GIF</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
</context>
<context>
    <name>GuideCard</name>
    <message>
        <source>Opens the guide in your browser</source>
        <translation>Abre o guia no seu navegador</translation>
    </message>
    <message>
        <source>Read guide</source>
        <translation>Ler guia</translation>
    </message>
</context>
<context>
    <name>HUDJobManager</name>
    <message>
        <source>No output file was written.</source>
        <translation>Nenhum arquivo de saída foi gravado.</translation>
    </message>
</context>
<context>
    <name>IdleSleepInhibitor</name>
    <message>
        <source>Preventing sleep while compressing</source>
        <translation>Impedindo a suspensão durante a compressão</translation>
    </message>
</context>
<context>
    <name>ImageDecoder</name>
    <message>
        <source>“%1” is too large to open (%2 × %3 pixels)</source>
        <translation>“%1” é grande demais para abrir (%2 × %3 pixels)</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>Não é possível ler “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”: %2</source>
        <translation>Não é possível decodificar “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”</source>
        <translation>Não é possível decodificar “%1”</translation>
    </message>
    <message>
        <source>Cannot read “%1”: not a readable DNG file</source>
        <translation>Não é possível ler “%1”: não é um arquivo DNG legível</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no image in it</source>
        <translation>Não é possível ler “%1”: não contém imagem</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no such file</source>
        <translation>Não é possível ler “%1”: arquivo inexistente</translation>
    </message>
    <message>
        <source>Cannot read page %1 of “%2”: %3</source>
        <translation>Não é possível ler a página %1 de “%2”: %3</translation>
    </message>
    <message>
        <source>Cannot read frame %1 of “%2”: %3</source>
        <translation>Não é possível ler o quadro %1 de “%2”: %3</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>seus dados estão danificados</translation>
    </message>
    <message>
        <source>not an animated PNG</source>
        <translation>não é um PNG animado</translation>
    </message>
    <message>
        <source>“%1” is too large to open (an animation of %2 × %3 pixels)</source>
        <translation>“%1” é grande demais para abrir (uma animação de %2 × %3 pixels)</translation>
    </message>
    <message>
        <source>it has one page</source>
        <translation>tem apenas uma página</translation>
    </message>
    <message>
        <source>it is no animation</source>
        <translation>não é uma animação</translation>
    </message>
    <message>
        <source>Cannot read “%1”: its header gives the picture no size (%2 × %3 pixels), so the file is damaged</source>
        <translation>Não é possível ler “%1”: o cabeçalho não dá tamanho à imagem (%2 × %3 pixels), então o arquivo está danificado</translation>
    </message>
    <message>
        <source>Cannot read “%1”: it is larger than %2 MB</source>
        <translation>Não é possível ler “%1”: é maior que %2 MB</translation>
    </message>
    <message>
        <source>“%1” cannot be read: it is more than the HEIF reader allows (%2)</source>
        <translation>“%1” não pode ser lido: excede o que o leitor de HEIF permite (%2)</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is too large to convert: %n frames of %2 × %3 pixels come to %4 billion pixels, more than the %5 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.</source>
        <translation>
            <numerusform>“%1” é grande demais para converter: %n quadro de %2 × %3 pixels soma %4 bilhões de pixels, mais que os %5 bilhões que uma animação pode ter. Reduza o número de quadros ou o tamanho e tente novamente.</numerusform>
            <numerusform>“%1” é grande demais para converter: %n quadros de %2 × %3 pixels somam %4 bilhões de pixels, mais que os %5 bilhões que uma animação pode ter. Reduza o número de quadros ou o tamanho e tente novamente.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>WebP</source>
        <translation>WebP</translation>
    </message>
    <message>
        <source>AVIF</source>
        <translation>AVIF</translation>
    </message>
</context>
<context>
    <name>ImageMetadata</name>
    <message>
        <source>Cannot read the metadata of “%1”</source>
        <translation>Não é possível ler os metadados de “%1”</translation>
    </message>
    <message>
        <source>Cannot open “%1” as an image</source>
        <translation>Não é possível abrir “%1” como imagem</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1” (exiv2 error %2)</source>
        <translation>Não é possível gravar os metadados de “%1” (erro do exiv2 %2)</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1”</source>
        <translation>Não é possível gravar os metadados de “%1”</translation>
    </message>
</context>
<context>
    <name>ImageOptionsView</name>
    <message>
        <source>Image quality</source>
        <translation>Qualidade da imagem</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato da imagem</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
</context>
<context>
    <name>ImageQuality</name>
    <message>
        <source>Highest</source>
        <translation>Máxima</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Boa</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Média</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Aceitável</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Tamanho de arquivo alvo</translation>
    </message>
</context>
<context>
    <name>ImageSize</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Porcentagem</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largura máxima</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Altura máxima</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Lado maior máximo</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Lado menor máximo</translation>
    </message>
</context>
<context>
    <name>InputAreaView</name>
    <message>
        <source>Input files</source>
        <translation>Arquivos de entrada</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Escolher arquivos…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Escolher pasta…</translation>
    </message>
</context>
<context>
    <name>InputSectionView</name>
    <message>
        <source>Images</source>
        <translation>Imagens</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>GIFs</source>
        <translation>GIFs</translation>
    </message>
    <message>
        <source>PDFs</source>
        <translation>PDFs</translation>
    </message>
    <message>
        <source>EPUBs</source>
        <translation>EPUBs</translation>
    </message>
    <message>
        <source>Input file (1)</source>
        <translation>Arquivo de entrada (1)</translation>
    </message>
    <message>
        <source>Input files (%1)</source>
        <translation>Arquivos de entrada (%1)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Árvore</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Escolher arquivos…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Escolher pasta…</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Incluir subpastas</translation>
    </message>
    <message>
        <source>All (mirror folder)</source>
        <translation>Todas (espelhar pasta)</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profundidade máxima</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Tipos de arquivo</translation>
    </message>
    <message>
        <source>File types: %1</source>
        <translation>Tipos de arquivo: %1</translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
</context>
<context>
    <name>InstallationManager</name>
    <message>
        <source>%1 is built for another processor.</source>
        <translation>%1 foi compilado para outro processador.</translation>
    </message>
    <message>
        <source>Install it with: %1</source>
        <translation>Instale com: %1</translation>
    </message>
    <message>
        <source>Debian does not package it: run “npm pack gifski”, unpack the archive and copy package/bin/debian/gifski into %1.</source>
        <translation>O Debian não o empacota: execute “npm pack gifski”, descompacte o arquivo e copie package/bin/debian/gifski para %1.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Não foi possível criar a pasta %1.</translation>
    </message>
    <message>
        <source>The packages were not installed: %1</source>
        <translation>Os pacotes não foram instalados: %1</translation>
    </message>
    <message>
        <source>Installed, but %1 does not run.</source>
        <translation>Instalado, mas %1 não executa.</translation>
    </message>
    <message>
        <source>Some components could not be installed.</source>
        <translation>Alguns componentes não puderam ser instalados.</translation>
    </message>
    <message>
        <source>Could not unpack %1.</source>
        <translation>Não foi possível descompactar %1.</translation>
    </message>
    <message>
        <source>Needed for videos, audio and most image conversions.</source>
        <translation>Necessário para vídeos, áudio e a maioria das conversões de imagem.</translation>
    </message>
    <message>
        <source>Needed for PNG compression.</source>
        <translation>Necessário para a compressão de PNG.</translation>
    </message>
    <message>
        <source>Needed for GIF output.</source>
        <translation>Necessário para a saída em GIF.</translation>
    </message>
    <message>
        <source>Needed for PDF files.</source>
        <translation>Necessário para arquivos PDF.</translation>
    </message>
    <message>
        <source>Videos and most image conversions will not work until FFmpeg is installed.</source>
        <translation>Vídeos e a maioria das conversões de imagem não funcionarão até o FFmpeg ser instalado.</translation>
    </message>
    <message>
        <source>PNG compression will not work until pngquant is installed.</source>
        <translation>A compressão de PNG não funcionará até o pngquant ser instalado.</translation>
    </message>
    <message>
        <source>GIF output will not work until gifski is installed.</source>
        <translation>A saída em GIF não funcionará até o gifski ser instalado.</translation>
    </message>
    <message>
        <source>The download of %1 did not match its pinned SHA-256 checksum and was discarded.</source>
        <translation>O download de %1 não correspondeu à soma de verificação SHA-256 fixada e foi descartado.</translation>
    </message>
</context>
<context>
    <name>InstallationStateView</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Setting up compression tools.</source>
        <translation>Preparando as ferramentas de compressão.</translation>
    </message>
    <message>
        <source>This takes a few minutes, and you only do it once.</source>
        <translation>Isto leva alguns minutos e só é feito uma vez.</translation>
    </message>
    <message>
        <source>Checking the tools</source>
        <translation>Verificando as ferramentas</translation>
    </message>
    <message>
        <source>Compression tools are ready.</source>
        <translation>As ferramentas de compressão estão prontas.</translation>
    </message>
    <message>
        <source>The setup didn’t finish.</source>
        <translation>A instalação não terminou.</translation>
    </message>
    <message>
        <source>Install with Package Manager</source>
        <translation>Instalar com o gerenciador de pacotes</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Install Ghostscript</source>
        <translation>Instalar Ghostscript</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>Encontrado: %1</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Baixando…</translation>
    </message>
</context>
<context>
    <name>InstallationView</name>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Continuar sem as ferramentas que faltam</translation>
    </message>
</context>
<context>
    <name>JobFileOperations</name>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>Não foi possível criar a pasta “%1”</translation>
    </message>
    <message>
        <source>“%1” could not be compressed, so a copy of the original took its place</source>
        <translation>“%1” não pôde ser compactado, então uma cópia do original ficou em seu lugar</translation>
    </message>
    <message>
        <source>“%1” did not get smaller, so the original was kept</source>
        <translation>“%1” não ficou menor, então o original foi mantido</translation>
    </message>
</context>
<context>
    <name>JobManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
</context>
<context>
    <name>JobProcessor</name>
    <message>
        <source>%1 stopped unexpectedly</source>
        <translation>%1 parou inesperadamente</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for “%1”</source>
        <translation>Não há espaço livre suficiente no disco para “%1”</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2</source>
        <translation>Não foi possível salvar “%1”: %2</translation>
    </message>
    <message>
        <source>File format is not supported</source>
        <translation>Formato de arquivo não suportado</translation>
    </message>
    <message>
        <source>Input file does not exist</source>
        <translation>O arquivo de entrada não existe</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Comprimindo</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a PDF</source>
        <translation>“%1” não pode ser lido como PDF</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>A configuração do FFmpeg está incorreta</translation>
    </message>
    <message>
        <source>A .%1 file cannot keep transparency. Choose MOV or WebM as the output format, or turn off “Preserve transparency”.</source>
        <translation>Um arquivo .%1 não pode manter transparência. Escolha MOV ou WebM como formato de saída, ou desative “Preservar transparência”.</translation>
    </message>
    <message>
        <source>The video could not be exported with its transparency</source>
        <translation>Não foi possível exportar o vídeo com sua transparência</translation>
    </message>
    <message>
        <source>Retrying</source>
        <translation>Tentando novamente</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convertendo</translation>
    </message>
    <message>
        <source>%1 did not write the output file</source>
        <translation>%1 não gravou o arquivo de saída</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2)</source>
        <translation>%1 não conseguiu criar o arquivo de saída (código de saída %2)</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data ends before the picture does</source>
        <translation>“%1” não pode ser lido como uma imagem completa: os dados terminam antes da imagem</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data is damaged</source>
        <translation>“%1” não pode ser lido como uma imagem completa: os dados estão danificados</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>Não foi possível criar a pasta “%1”</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is an animation of %n frames, and compressing it would keep only the first, so the original was kept</source>
        <translation>
            <numerusform>“%1” é uma animação de %n quadro, e comprimi-la manteria apenas o primeiro, então o original foi mantido</numerusform>
            <numerusform>“%1” é uma animação de %n quadros, e comprimi-la manteria apenas o primeiro, então o original foi mantido</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n page of “%2”</source>
        <translation>
            <numerusform>O Ghostscript gravou %1 de %n página de “%2”</numerusform>
            <numerusform>O Ghostscript gravou %1 das %n páginas de “%2”</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n pages of “%2”</source>
        <translation>
            <numerusform>O Ghostscript gravou %1 de %n página de “%2”</numerusform>
            <numerusform>O Ghostscript gravou %1 das %n páginas de “%2”</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” holds no picture to compress or convert</source>
        <translation>“%1” não contém imagem para comprimir ou converter</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its bookmarks come back to themselves</source>
        <translation>“%1” não pode ser lido como um PDF completo: os marcadores voltam em círculo para si mesmos</translation>
    </message>
</context>
<context>
    <name>JobStatistics</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second</source>
        <translation>
            <numerusform>%n segundo</numerusform>
            <numerusform>%n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the hours, minutes and seconds of a duration, as in &quot;3 minutes, 15 seconds&quot;.</extracomment>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>LogViewerView</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Debug Log</source>
        <translation>Registro de depuração</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Loading log...</source>
        <translation>Carregando registro…</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Limpar registro</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the debug log? This action cannot be undone.</source>
        <translation>Tem certeza de que deseja limpar o registro de depuração? Esta ação não pode ser desfeita.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No log entries found.</source>
        <translation>Nenhuma entrada de registro encontrada.</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>O arquivo não é um texto UTF-8 válido.</translation>
    </message>
    <message>
        <source>Error reading log file: %1</source>
        <translation>Erro ao ler o arquivo de registro: %1</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Not a regular file</source>
        <translation>Não é um arquivo comum</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>A leitura do arquivo demorou demais</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>Sem faixa de vídeo</translation>
    </message>
    <message>
        <source>No decoder for this video</source>
        <translation>Nenhum decodificador para este vídeo</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>O decodificador de vídeo não abriu</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Nenhum quadro pôde ser decodificado</translation>
    </message>
    <message>
        <source>The frame could not be converted</source>
        <translation>O quadro não pôde ser convertido</translation>
    </message>
    <message>
        <source>No timed data in the file</source>
        <translation>O arquivo não contém dados com marcação de tempo</translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>Nenhuma faixa de áudio</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Uma playlist, não um arquivo de mídia</translation>
    </message>
</context>
<context>
    <name>MenuBarIconStyle</name>
    <message>
        <source>Simple</source>
        <translation>Simples</translation>
    </message>
    <message>
        <source>Same as taskbar</source>
        <translation>Igual à barra de tarefas</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Main Window</source>
        <translation>Janela principal</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Quadro de sugestões</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Show Drop Zone</source>
        <translation>Mostrar área de soltar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>MetadataCopy</name>
    <message>
        <source>Unable to create image sources</source>
        <translation>Não foi possível criar as origens da imagem</translation>
    </message>
    <message>
        <source>Unable to create image destination</source>
        <translation>Não foi possível criar o destino da imagem</translation>
    </message>
    <message>
        <source>Failed to copy image metadata</source>
        <translation>Falha ao copiar os metadados da imagem</translation>
    </message>
    <message>
        <source>The output format cannot take image metadata</source>
        <translation>O formato de saída não aceita metadados de imagem</translation>
    </message>
</context>
<context>
    <name>MonitoringSettingsView</name>
    <message>
        <source>Auto-compress clipboard contents</source>
        <translation>Comprimir automaticamente a área de transferência</translation>
    </message>
    <message>
        <source>Tidalbyte watches the clipboard for images and supported files, compresses them automatically, and writes the result back to the clipboard. Uses Drop Zone compression settings.</source>
        <translation>O Tidalbyte observa a área de transferência em busca de imagens e arquivos suportados, comprime-os automaticamente e coloca o resultado de volta na área de transferência. Usa as configurações de compressão da área de soltar.</translation>
    </message>
    <message>
        <source>Add a folder to start monitoring</source>
        <translation>Adicione uma pasta para começar a monitorar</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Adicionar pasta</translation>
    </message>
</context>
<context>
    <name>NameFormatHelpButton</name>
    <message>
        <source>Available variables</source>
        <translation>Variáveis disponíveis</translation>
    </message>
    <message>
        <source>Available variables:</source>
        <translation>Variáveis disponíveis:</translation>
    </message>
    <message>
        <source>{timestamp} - Current unix timestamp</source>
        <translation>{timestamp} – carimbo de tempo Unix atual</translation>
    </message>
    <message>
        <source>{datetime} - Current date and time in &quot;yyyy-MM-dd&apos;T&apos;HHmmss&quot; format</source>
        <translation>{datetime} – data e hora atuais no formato “yyyy-MM-dd&apos;T&apos;HHmmss”</translation>
    </message>
    <message>
        <source>{date} - Current date in &quot;yyyy-MM-dd&quot; format</source>
        <translation>{date} – data atual no formato “yyyy-MM-dd”</translation>
    </message>
    <message>
        <source>{time} - Current time in &quot;HHmmss&quot; format</source>
        <translation>{time} – hora atual no formato “HHmmss”</translation>
    </message>
    <message>
        <source>{quality} - Quality of the output file</source>
        <translation>{quality} – qualidade do arquivo de saída</translation>
    </message>
    <message>
        <source>{resolution} - Resolution of the output file</source>
        <translation>{resolution} – resolução do arquivo de saída</translation>
    </message>
</context>
<context>
    <name>NewFeedbackView</name>
    <message>
        <source>New Feedback</source>
        <translation>Nova sugestão</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Describe your feedback</source>
        <translation>Descreva sua sugestão</translation>
    </message>
    <message>
        <source>Tell us what feature you&apos;d like to see in the app. Be as detailed as possible.</source>
        <translation>Conte qual recurso você gostaria de ver no aplicativo. Seja o mais detalhado possível.</translation>
    </message>
    <message>
        <source>Example: I&apos;d like to batch compress images and videos together...</source>
        <translation>Exemplo: gostaria de comprimir imagens e vídeos juntos…</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Enviar sugestão</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Failed to submit request. Please try again.
</source>
        <translation>Falha ao enviar o pedido. Tente novamente.
</translation>
    </message>
    <message>
        <source>Request Submitted!</source>
        <translation>Pedido enviado!</translation>
    </message>
    <message>
        <source>Thank you for your feedback! Your feature request has been submitted and will be reviewed.</source>
        <translation>Obrigado pela sugestão! Seu pedido foi enviado e será analisado.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words (%1/%2)</source>
        <translation>
            <numerusform>Escreva pelo menos %n palavra (%1/%2)</numerusform>
            <numerusform>Escreva pelo menos %n palavras (%1/%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words</source>
        <translation>
            <numerusform>Escreva pelo menos %n palavra</numerusform>
            <numerusform>Escreva pelo menos %n palavras</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NotchKit</name>
    <message>
        <source>Tidalbyte</source>
        <translation>Tidalbyte</translation>
    </message>
</context>
<context>
    <name>NotchStyle</name>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacto</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Expandido</translation>
    </message>
</context>
<context>
    <name>NotchView</name>
    <message numerus="yes">
        <source> file</source>
        <extracomment>Follows the number of files in the heads-up window, as in &quot;3 files&quot;.</extracomment>
        <translation>
            <numerusform> arquivo</numerusform>
            <numerusform> arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> files</source>
        <translation>
            <numerusform> arquivo</numerusform>
            <numerusform> arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>Renomeando com IA…</translation>
    </message>
    <message>
        <source>Compression progress</source>
        <translation>Progresso da compressão</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Recolher</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>AI renaming</source>
        <translation>Renomeação por IA</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>No files saved</source>
        <translation>Nenhum arquivo salvo</translation>
    </message>
    <message>
        <source>Could not compress %1</source>
        <translation>Não foi possível comprimir %1</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <extracomment>Beside the failure mark of the heads-up window&apos;s result, as in &quot;2/5 files … 1 failed&quot;.</extracomment>
        <translation>
            <numerusform>%n com falha</numerusform>
            <numerusform>%n com falha</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <source>Original kept: %1</source>
        <translation>Original mantido: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n original mantido</numerusform>
            <numerusform>%n originais mantidos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>The heads-up window&apos;s result: where the outputs were saved, and how many originals were kept.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Retrying at a lower quality: %1</source>
        <extracomment>The heads-up window while a video that did not get smaller is encoded again.</extracomment>
        <translation>Tentando novamente com qualidade menor: %1</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Salvo como %1</translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n original mantido</numerusform>
            <numerusform>%n originais mantidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Salvo em %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folder</source>
        <translation>
            <numerusform>Salvo em %1 e em mais %n pasta</numerusform>
            <numerusform>Salvo em %1 e em mais %n pastas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folders</source>
        <translation>
            <numerusform>Salvo em %1 e em mais %n pasta</numerusform>
            <numerusform>Salvo em %1 e em mais %n pastas</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OllamaRenamingProvider</name>
    <message>
        <source>Invalid Ollama URL</source>
        <translation>Endereço do Ollama inválido</translation>
    </message>
    <message>
        <source>Can&apos;t reach Ollama at %1. Is it running?</source>
        <translation>Não foi possível acessar o Ollama em %1. Ele está em execução?</translation>
    </message>
    <message>
        <source>Model &quot;%1&quot; not found. Try: ollama pull %1</source>
        <translation>Modelo “%1” não encontrado. Tente: ollama pull %1</translation>
    </message>
    <message>
        <source>Ollama error (HTTP %1): %2</source>
        <translation>Erro do Ollama (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Failed to parse Ollama response</source>
        <translation>Falha ao interpretar a resposta do Ollama</translation>
    </message>
    <message>
        <source>Empty response from Ollama</source>
        <translation>Resposta vazia do Ollama</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>OnDropBehavior</name>
    <message>
        <source>Replace current files</source>
        <translation>Substituir os arquivos atuais</translation>
    </message>
    <message>
        <source>Append new files</source>
        <translation>Acrescentar novos arquivos</translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Drop Zone</source>
        <translation>Área de soltar</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Predefinições</translation>
    </message>
    <message>
        <source>Save settings you like and reuse them in one click.</source>
        <translation>Salve as configurações que você gosta e reutilize-as com um clique.</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Monitoramento de pastas</translation>
    </message>
    <message>
        <source>Auto-compress anything added to a folder.</source>
        <translation>Comprima automaticamente tudo o que chega a uma pasta.</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Área de transferência</translation>
    </message>
    <message>
        <source>Copy a file or screenshot, paste it smaller.</source>
        <translation>Copie um arquivo ou uma captura de tela e cole menor.</translation>
    </message>
    <message>
        <source>Video to GIF</source>
        <translation>Vídeo para GIF</translation>
    </message>
    <message>
        <source>Turn any clip into a lightweight GIF.</source>
        <translation>Transforme qualquer clipe em um GIF leve.</translation>
    </message>
    <message>
        <source>Drag files to the top of the screen to compress them without opening the app.</source>
        <translation>Arraste arquivos para o topo da tela para comprimi-los sem abrir o aplicativo.</translation>
    </message>
</context>
<context>
    <name>OnboardingStep</name>
    <message>
        <source>Start</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>then</source>
        <extracomment>Read aloud for the arrow between two steps of the first start.</extracomment>
        <translation>depois</translation>
    </message>
</context>
<context>
    <name>OpenAIModelPricingView</name>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Saída</translation>
    </message>
    <message>
        <source>≈ 1,000 images</source>
        <translation>≈ 1.000 imagens</translation>
    </message>
    <message>
        <source>Input and output are OpenAI&apos;s standard rates per 1M tokens. Image estimates assume a 512px image, the naming prompt, and a short reply, so actual cost varies.</source>
        <translation>Entrada e saída são os preços padrão da OpenAI por 1 milhão de tokens. A estimativa supõe uma imagem de 512 px, a instrução de nomeação e uma resposta curta; o custo real varia.</translation>
    </message>
    <message>
        <source>OpenAI pricing</source>
        <translation>Preços da OpenAI</translation>
    </message>
</context>
<context>
    <name>OpenAIRenamingProvider</name>
    <message>
        <source>Invalid API URL</source>
        <translation>Endereço de API inválido</translation>
    </message>
    <message>
        <source>Network error — check your connection</source>
        <translation>Erro de rede — verifique sua conexão</translation>
    </message>
    <message>
        <source>Rate limit exceeded</source>
        <translation>Limite de requisições excedido</translation>
    </message>
    <message>
        <source>Invalid API key</source>
        <translation>Chave de API inválida</translation>
    </message>
    <message>
        <source>API error (HTTP %1): %2</source>
        <translation>Erro da API (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Failed to parse API response</source>
        <translation>Falha ao interpretar a resposta da API</translation>
    </message>
    <message>
        <source>Empty response from API</source>
        <translation>Resposta vazia da API</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>OptionsFormView</name>
    <message>
        <source>💛 Enjoy the app? Please review us on Product Hunt ↗</source>
        <translation>💛 Gostou do aplicativo? Avalie-nos no Product Hunt ↗</translation>
    </message>
    <message>
        <source>Open documentation</source>
        <translation>Abrir documentação</translation>
    </message>
    <message>
        <source>Setup PDF compression</source>
        <translation>Configurar compressão de PDF</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Subpasta</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>Mirror folder</source>
        <translation>Espelhar pasta</translation>
    </message>
</context>
<context>
    <name>OutputFolderChecks</name>
    <message>
        <source>Choose where to create the mirrored folder</source>
        <translation>Escolha onde criar a pasta espelhada</translation>
    </message>
    <message>
        <source>Choose a different destination</source>
        <translation>Escolher outro destino</translation>
    </message>
    <message>
        <source>The mirrored folder can&apos;t be created inside the folder being compressed. Choose a destination outside it.</source>
        <translation>A pasta espelhada não pode ser criada dentro da pasta que está sendo comprimida. Escolha um destino fora dela.</translation>
    </message>
    <message>
        <source>Invalid folder name</source>
        <translation>Nome de pasta inválido</translation>
    </message>
    <message>
        <source>The folder name can&apos;t contain &quot;/&quot; or be &quot;..&quot;.</source>
        <translation>O nome da pasta não pode conter “/” nem ser “..”.</translation>
    </message>
</context>
<context>
    <name>OutputRow</name>
    <message>
        <source>Original kept</source>
        <translation>Original mantido</translation>
    </message>
    <message>
        <source>Reduced</source>
        <extracomment>Before the bytes saved, as in &quot;Reduced 1.2 MB&quot;.</extracomment>
        <translation>Economizado</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>Renomeando com IA…</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>Não foi possível atingir o tamanho alvo</translation>
    </message>
</context>
<context>
    <name>OutputSectionView</name>
    <message>
        <source>Output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nome da pasta</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Change folder</source>
        <translation>Alterar pasta</translation>
    </message>
    <message>
        <source>Remove input files</source>
        <translation>Remover arquivos de entrada</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Remover arquivo de entrada</translation>
    </message>
    <message>
        <source>Sleep when finished</source>
        <translation>Suspender ao terminar</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the output files</source>
        <translation>Copiar os arquivos de saída</translation>
    </message>
    <message>
        <source>Output files</source>
        <translation>Arquivos de saída</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>Não foi possível atingir o tamanho alvo</translation>
    </message>
    <message>
        <source>Time taken</source>
        <translation>Tempo gasto</translation>
    </message>
    <message>
        <source>Output files (%1)</source>
        <translation>Arquivos de saída (%1)</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Arquivo de saída</translation>
    </message>
    <message>
        <source>Input is already well-optimized, so the original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>A entrada já está bem otimizada, então o original foi mantido. Tente qualidade ou resolução menor para um arquivo menor.</translation>
    </message>
    <message>
        <source>Input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>A entrada já está bem otimizada. Tente qualidade ou resolução menor para uma saída menor.</translation>
    </message>
    <message>
        <source>Size reduced</source>
        <translation>Tamanho economizado</translation>
    </message>
    <message>
        <source>Total size reduced</source>
        <translation>Total economizado</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Copiado!</translation>
    </message>
    <message>
        <source>Cancelled: the file was not processed</source>
        <translation>Cancelado: o arquivo não foi processado</translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized, so its original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>
            <numerusform>%n entrada já está bem otimizada, então seu original foi mantido. Tente qualidade ou resolução menor para um arquivo menor.</numerusform>
            <numerusform>%n entradas já estão bem otimizadas, então seus originais foram mantidos. Tente qualidade ou resolução menor para arquivos menores.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized, so their originals were kept. Try lower quality or resolution for smaller files.</source>
        <translation>
            <numerusform>%n entrada já está bem otimizada, então seu original foi mantido. Tente qualidade ou resolução menor para um arquivo menor.</numerusform>
            <numerusform>%n entradas já estão bem otimizadas, então seus originais foram mantidos. Tente qualidade ou resolução menor para arquivos menores.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n entrada já está bem otimizada. Tente qualidade ou resolução menor para uma saída menor.</numerusform>
            <numerusform>%n entradas já estão bem otimizadas. Tente qualidade ou resolução menor para uma saída menor.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n entrada já está bem otimizada. Tente qualidade ou resolução menor para uma saída menor.</numerusform>
            <numerusform>%n entradas já estão bem otimizadas. Tente qualidade ou resolução menor para uma saída menor.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n of %1 files were not processed</source>
        <translation>
            <numerusform>Cancelado: %n de %1 arquivos não foi processado</numerusform>
            <numerusform>Cancelado: %n de %1 arquivos não foram processados</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PDFCompressionSettingsView</name>
    <message>
        <source>Ghostscript</source>
        <translation>Ghostscript</translation>
    </message>
    <message>
        <source>Ghostscript path</source>
        <translation>Caminho do Ghostscript</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Aplicar %1</translation>
    </message>
    <message>
        <source>Ghostscript is installed</source>
        <translation>O Ghostscript está instalado</translation>
    </message>
    <message>
        <source>Ghostscript path is not set. Please install Ghostscript and set the path in order to compress PDF files.</source>
        <translation>O caminho do Ghostscript não está definido. Instale o Ghostscript e defina o caminho para comprimir arquivos PDF.</translation>
    </message>
    <message>
        <source>Read the docs</source>
        <translation>Ler a documentação</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Usar %1</translation>
    </message>
    <message>
        <source>Install Ghostscript via Homebrew</source>
        <translation>Instalar o Ghostscript pelo Homebrew</translation>
    </message>
    <message>
        <source>Ghostscript is being installed</source>
        <translation>O Ghostscript está sendo instalado</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer&lt;/b&gt;: Tidalbyte does not own or distribute Ghostscript (%1). Ghostscript is installed separately on your device. Tidalbyte only uses Ghostscript to compress PDF files.</source>
        <translation>&lt;b&gt;Aviso&lt;/b&gt;: o Tidalbyte não é dono do Ghostscript nem o distribui (%1). O Ghostscript é instalado separadamente no seu dispositivo. O Tidalbyte só usa o Ghostscript para comprimir arquivos PDF.</translation>
    </message>
    <message>
        <source>Install it from your distribution: %1</source>
        <translation>Instale pela sua distribuição: %1</translation>
    </message>
</context>
<context>
    <name>PDFDrawingCheck</name>
    <message>
        <source>Page %1 of the compressed “%2” could not be drawn to be compared with the original, so the original was kept</source>
        <translation>Não foi possível desenhar a página %1 do “%2” comprimido para compará-la com o original, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how page %2 looks, so the original was kept</source>
        <translation>Comprimir “%1” mudaria a aparência da página %2, então o original foi mantido</translation>
    </message>
</context>
<context>
    <name>PDFQuality</name>
    <message>
        <source>Best</source>
        <translation>Melhor</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Equilíbrio</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baixa</translation>
    </message>
</context>
<context>
    <name>PDFStructureCheck</name>
    <message>
        <source>“%1” needs a password to be opened, so it cannot be compressed</source>
        <translation>“%1” precisa de uma senha para ser aberto, então não pode ser comprimido</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: the file ends before its structure does</source>
        <translation>“%1” não pode ser lido como um PDF completo: o arquivo termina antes da sua estrutura</translation>
    </message>
    <message>
        <source>“%1” is a PDF/A document, and compressing it would make it a plain PDF, so the original was kept</source>
        <translation>“%1” é um documento PDF/A, e comprimi-lo o tornaria um PDF comum, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its form fields, so the original was kept</source>
        <translation>Comprimir “%1” faria perder os campos de formulário, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its bookmarks, so the original was kept</source>
        <translation>Comprimir “%1” faria perder os marcadores, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its links, so the original was kept</source>
        <translation>Comprimir “%1” faria perder os links, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose text of page %2 that search and copy find, so the original was kept</source>
        <translation>Comprimir “%1” faria perder texto da página %2 que a busca e a cópia encontram, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lift its restrictions on printing, copying or changing it, so the original was kept</source>
        <translation>Comprimir “%1” removeria as restrições de impressão, cópia ou alteração, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its attached files, so the original was kept</source>
        <translation>Comprimir “%1” faria perder os arquivos anexados, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its annotations (%2), so the original was kept</source>
        <translation>Comprimir “%1” faria perder as anotações (%2), então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its layers, so the original was kept</source>
        <translation>Comprimir “%1” faria perder as camadas, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the named places that links into it use, so the original was kept</source>
        <translation>Comprimir “%1” faria perder os destinos nomeados que os links para ele usam, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the tags that screen readers follow, so the original was kept</source>
        <translation>Comprimir “%1” faria perder as tags que os leitores de tela seguem, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would change its title, so the original was kept</source>
        <translation>Comprimir “%1” mudaria o título, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose what its links do (%2), so the original was kept</source>
        <translation>Comprimir “%1” faria perder o que os links fazem (%2), então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its page transitions, so the original was kept</source>
        <translation>Comprimir “%1” faria perder as transições de página, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how it opens (%2), so the original was kept</source>
        <translation>Comprimir “%1” mudaria a forma como ele é aberto (%2), então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the language it states, which screen readers use, so the original was kept</source>
        <translation>Comprimir “%1” faria perder o idioma declarado, que os leitores de tela usam, então o original foi mantido</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its document scripts, so the original was kept</source>
        <translation>Comprimir “%1” faria perder os scripts do documento, então o original foi mantido</translation>
    </message>
    <message>
        <source>pdftotext (poppler-utils) is not installed, so the text of “%1” that search and copy find could not be compared with a compressed file, and the original was kept</source>
        <translation>O pdftotext (poppler-utils) não está instalado, então o texto de “%1” que a busca e a cópia encontram não pôde ser comparado com um arquivo comprimido, e o original foi mantido</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find took too long to read to be compared with the compressed file, so the original was kept</source>
        <translation>O texto de “%1” que a busca e a cópia encontram demorou demais para ser lido e comparado com o arquivo comprimido, então o original foi mantido</translation>
    </message>
    <message>
        <source>going to page %1</source>
        <translation>ir para a página %1</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its page tree names pages the file does not hold</source>
        <translation>“%1” não pode ser lido como um PDF completo: a árvore de páginas aponta páginas que o arquivo não contém</translation>
    </message>
    <message>
        <source>“%1” could not be read whole, so what compressing it would lose could not be checked, and the original was kept</source>
        <translation>“%1” não pôde ser lido por inteiro, então não foi possível verificar o que comprimi-lo faria perder, e o original foi mantido</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find could not be read to be compared with the compressed file, so the original was kept</source>
        <translation>O texto de “%1” que a busca e a cópia encontram não pôde ser lido para comparação com o arquivo comprimido, então o original foi mantido</translation>
    </message>
</context>
<context>
    <name>PdfOptionsView</name>
    <message>
        <source>PDF quality</source>
        <translation>Qualidade do PDF</translation>
    </message>
</context>
<context>
    <name>PdfPages</name>
    <message>
        <source>“%1” could not be found</source>
        <translation>“%1” não foi encontrado</translation>
    </message>
    <message>
        <source>“%1” is protected by a password</source>
        <translation>“%1” está protegido por senha</translation>
    </message>
    <message>
        <source>“%1” is not a readable PDF document</source>
        <translation>“%1” não é um documento PDF legível</translation>
    </message>
    <message>
        <source>“%1” has no page %2</source>
        <translation>“%1” não tem a página %2</translation>
    </message>
    <message>
        <source>Cannot draw page %1 of “%2”</source>
        <translation>Não é possível desenhar a página %1 de “%2”</translation>
    </message>
</context>
<context>
    <name>PdfPagesView</name>
    <message>
        <source>This PDF cannot be shown</source>
        <translation>Este PDF não pode ser exibido</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n página</numerusform>
            <numerusform>%n páginas</numerusform>
        </translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Carregando…</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsButton</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Configurações próprias deste arquivo</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsPopover</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Configurações próprias deste arquivo</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Qualidade do PDF</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Qualidade do EPUB</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>Não suportado</translation>
    </message>
    <message>
        <source>Reset to global settings</source>
        <translation>Voltar às configurações gerais</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Formato de saída</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Qualidade do GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensões do GIF</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolução do vídeo</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Preservar transparência</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Remover áudio</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualidade da imagem</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato da imagem</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>FPS %1</source>
        <translation>FPS %1</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Tamanho de arquivo alvo</translation>
    </message>
</context>
<context>
    <name>PresetEditorSheet</name>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valor inválido</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Digite um nome para esta predefinição.</translation>
    </message>
    <message>
        <source>Edit Preset</source>
        <translation>Editar predefinição</translation>
    </message>
</context>
<context>
    <name>PresetEditorView</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualidade da imagem</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato da imagem</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Size value</source>
        <translation>Valor do tamanho</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Formato do vídeo</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolução</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolução do vídeo</translation>
    </message>
    <message>
        <source>Resolution value</source>
        <translation>Valor da resolução</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Remover áudio</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>GIF quality</source>
        <translation>Qualidade do GIF</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Dimensões</translation>
    </message>
    <message>
        <source>GIF dimension</source>
        <translation>Dimensões do GIF</translation>
    </message>
    <message>
        <source>Dimension value</source>
        <translation>Valor das dimensões</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Qualidade do PDF</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Qualidade do EPUB</translation>
    </message>
</context>
<context>
    <name>PresetPickerView</name>
    <message>
        <source>Preset</source>
        <translation>Predefinição</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Save current settings as preset</source>
        <translation>Salvar as configurações atuais como predefinição</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Incluídas</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Minhas predefinições</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Salvar predefinição</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Digite um nome para esta predefinição.</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Nome da predefinição</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Type a name to save the preset.</source>
        <translation>Digite um nome para salvar a predefinição.</translation>
    </message>
</context>
<context>
    <name>PresetSettingsView</name>
    <message>
        <source>Built-in Presets</source>
        <translation>Predefinições incluídas</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Minhas predefinições</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>No saved presets yet. Use the Save button next to the Preset picker to save your current settings.</source>
        <translation>Nenhuma predefinição salva ainda. Use o botão Salvar ao lado do seletor de predefinições para salvar suas configurações atuais.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Tem certeza de que deseja excluir “%1”?</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Excluir predefinição</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>PreviewTile</name>
    <message>
        <source>Unable to load file</source>
        <translation>Não foi possível carregar o arquivo</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Stopped by the user</source>
        <translation>Interrompido pelo usuário</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s and was stopped</source>
        <translation>%1 não terminou em %2 s e foi interrompido</translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minute and was stopped.</source>
        <translation>
            <numerusform>%1 não avançou por %n minuto e foi interrompido.</numerusform>
            <numerusform>%1 não avançou por %n minutos e foi interrompido.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minutes and was stopped.</source>
        <translation>
            <numerusform>%1 não avançou por %n minuto e foi interrompido.</numerusform>
            <numerusform>%1 não avançou por %n minutos e foi interrompido.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s and was stopped.</source>
        <translation>%1 não avançou por %2 s e foi interrompido.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 MB of memory and was stopped.</source>
        <translation>%1 precisou de mais de %2 MB de memória e foi interrompido.</translation>
    </message>
</context>
<context>
    <name>ProgressParser</name>
    <message>
        <source>Compressing</source>
        <translation>Comprimindo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convertendo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Atualização</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is available</source>
        <translation>O Tidalbyte %1 está disponível</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Você tem a versão %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Abrir página de download</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Depois</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>Não foi possível verificar atualizações</translation>
    </message>
    <message>
        <source>You&apos;re up to date!</source>
        <translation>Você está atualizado!</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is the newest version.</source>
        <translation>O Tidalbyte %1 é a versão mais recente.</translation>
    </message>
</context>
<context>
    <name>ReaderProcess</name>
    <message>
        <source>the reader did not start</source>
        <translation>o leitor não iniciou</translation>
    </message>
</context>
<context>
    <name>ReaderStop</name>
    <message numerus="yes">
        <source>“%1” could not be read: its reader was still busy after %n seconds.</source>
        <translation>
            <numerusform>Não foi possível ler “%1”: o leitor ainda estava ocupado após %n segundo.</numerusform>
            <numerusform>Não foi possível ler “%1”: o leitor ainda estava ocupado após %n segundos.</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” needs more memory than %2 MB to open.</source>
        <translation>“%1” precisa de mais de %2 MB de memória para ser aberto.</translation>
    </message>
    <message>
        <source>Reading “%1” was stopped.</source>
        <translation>A leitura de “%1” foi interrompida.</translation>
    </message>
    <message>
        <source>“%1” could not be read: its reader stopped.</source>
        <translation>Não foi possível ler “%1”: o leitor parou.</translation>
    </message>
</context>
<context>
    <name>RelativeTimeText</name>
    <message>
        <source>in %1</source>
        <translation>em %1</translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>há %1</translation>
    </message>
    <message numerus="yes">
        <source>%n yr.</source>
        <translation>
            <numerusform>%n ano</numerusform>
            <numerusform>%n anos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mo.</source>
        <translation>
            <numerusform>%n mês</numerusform>
            <numerusform>%n meses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wk.</source>
        <translation>
            <numerusform>%n sem.</numerusform>
            <numerusform>%n sem.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day</source>
        <translation>
            <numerusform>%n dia</numerusform>
            <numerusform>%n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n dia</numerusform>
            <numerusform>%n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hr.</source>
        <translation>
            <numerusform>%n h</numerusform>
            <numerusform>%n h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min.</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sec.</source>
        <translation>
            <numerusform>%n s</numerusform>
            <numerusform>%n s</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RequestStatus</name>
    <message>
        <source>Pending</source>
        <translation>Pendente</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Aceito</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Recusado</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Testflight</source>
        <translation>Testflight</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>Em andamento</translation>
    </message>
</context>
<context>
    <name>RevealOutputButton</name>
    <message>
        <source>Reveal</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Show the outputs in the file manager</source>
        <translation>Mostrar as saídas no gerenciador de arquivos</translation>
    </message>
</context>
<context>
    <name>RunControlsView</name>
    <message>
        <source>Cancel all</source>
        <translation>Cancelar tudo</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progresso</translation>
    </message>
    <message>
        <source>Pause after current file</source>
        <translation>Pausar após o arquivo atual</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Converter</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Comprimindo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convertendo</translation>
    </message>
    <message>
        <source>Pausing after current file...</source>
        <translation>Pausando após o arquivo atual…</translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n file)</source>
        <translation>
            <numerusform>Retomar (%n arquivo)</numerusform>
            <numerusform>Retomar (%n arquivos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n files)</source>
        <translation>
            <numerusform>Retomar (%n arquivo)</numerusform>
            <numerusform>Retomar (%n arquivos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files</source>
        <comment>the file being compressed of all</comment>
        <translation>
            <numerusform>%1/%n arquivo</numerusform>
            <numerusform>%1/%n arquivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFailuresView</name>
    <message>
        <source>The file failed</source>
        <translation>O arquivo falhou</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… e mais %n</numerusform>
            <numerusform>… e mais %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalhes</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Detalhes de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files failed</source>
        <translation>
            <numerusform>%n de %1 arquivos falhou</numerusform>
            <numerusform>%n de %1 arquivos falharam</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFeedback</name>
    <message>
        <source>Compression finished 🎉</source>
        <translation>Compressão concluída 🎉</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This EPUB is copy-protected</source>
        <translation>Este EPUB é protegido contra cópia</translation>
    </message>
    <message>
        <source>

Use a DRM-free EPUB instead — for example a book you exported yourself, or one sold without copy protection.</source>
        <translation>

Use um EPUB sem DRM — por exemplo, um livro que você mesmo exportou ou um vendido sem proteção contra cópia.</translation>
    </message>
    <message>
        <source>Compression failed</source>
        <translation>Falha na compressão</translation>
    </message>
    <message>
        <source>

Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>

O Ghostscript é necessário para comprimir PDF. Se ainda não o configurou, veja nosso guia.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Abrir guia</translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n arquivo salvo em %1. Clique para abri-lo no gerenciador de arquivos</numerusform>
            <numerusform>%n arquivos salvos em %1. Clique para abri-los no gerenciador de arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n arquivo salvo em %1. Clique para abri-lo no gerenciador de arquivos</numerusform>
            <numerusform>%n arquivos salvos em %1. Clique para abri-los no gerenciador de arquivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file could not be compressed</source>
        <translation>
            <numerusform>%n arquivo não pôde ser comprimido</numerusform>
            <numerusform>%n arquivos não puderam ser comprimidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be compressed</source>
        <translation>
            <numerusform>%n arquivo não pôde ser comprimido</numerusform>
            <numerusform>%n arquivos não puderam ser comprimidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1</source>
        <translation>
            <numerusform>%n arquivo salvo em %1</numerusform>
            <numerusform>%n arquivos salvos em %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1</source>
        <translation>
            <numerusform>%n arquivo salvo em %1</numerusform>
            <numerusform>%n arquivos salvos em %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n original mantido</numerusform>
            <numerusform>%n originais mantidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n original mantido</numerusform>
            <numerusform>%n originais mantidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n falhou</numerusform>
            <numerusform>%n falharam</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a run</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the counts of a run that saved nothing</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1. Click to open them in the file manager</source>
        <translation>%1. Clique para abri-los no gerenciador de arquivos</translation>
    </message>
    <message>
        <source>No file got smaller</source>
        <translation>Nenhum arquivo ficou menor</translation>
    </message>
</context>
<context>
    <name>RunSummaryView</name>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 economizados</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>em %1</translation>
    </message>
    <message>
        <source>  (original kept)</source>
        <translation>  (original mantido)</translation>
    </message>
</context>
<context>
    <name>SVGProcessor</name>
    <message>
        <source>Failed to initialize SVG</source>
        <translation>Falha ao preparar o SVG</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>Não é possível ler “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>Não é possível gravar “%1”: %2</translation>
    </message>
    <message>
        <source>SVG cannot be converted to %1</source>
        <translation>O SVG não pode ser convertido para %1</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>Não é possível desenhar “%1” com %2 × %3 pixels</translation>
    </message>
    <message>
        <source>Cannot encode “%1” as JPEG</source>
        <translation>Não é possível codificar “%1” como JPEG</translation>
    </message>
    <message>
        <source>Failed to initialize PNG</source>
        <translation>Falha ao preparar o PNG</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Predefinições</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <source>File Management</source>
        <translation>Gerenciamento de arquivos</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Monitoramento de pastas</translation>
    </message>
    <message>
        <source>Drop Zone</source>
        <translation>Área de soltar</translation>
    </message>
    <message>
        <source>PDF Compression</source>
        <translation>Compressão de PDF</translation>
    </message>
    <message>
        <source>AI Renaming</source>
        <translation>Renomeação por IA</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Atualização</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
</context>
<context>
    <name>SettingsV2View</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Keyboard shortcut</source>
        <translation>Atalho de teclado</translation>
    </message>
</context>
<context>
    <name>SingleFilePreviewView</name>
    <message>
        <source>Loading…</source>
        <translation>Carregando…</translation>
    </message>
</context>
<context>
    <name>SleepCountdown</name>
    <message>
        <source>Putting computer to sleep</source>
        <translation>Suspendendo o computador</translation>
    </message>
    <message>
        <source>Sleep Now</source>
        <translation>Suspender agora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message numerus="yes">
        <source>Your computer will go to sleep in %n seconds.</source>
        <translation>
            <numerusform>Seu computador será suspenso em %n segundo.</numerusform>
            <numerusform>Seu computador será suspenso em %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SoundArguments</name>
    <message>
        <source>“%1” has sound of %2 channels, more than the output’s sound format (%3) holds: it was left as it is rather than mixing its channels together</source>
        <translation>“%1” tem som de %2 canais, mais do que o formato de som da saída (%3) comporta: foi deixado como estava em vez de misturar seus canais</translation>
    </message>
    <message>
        <source>“%1” has sound in the layout %2, whose speakers the output’s sound format (%3) has no places for: it was left as it is rather than playing its channels from other speakers</source>
        <translation>“%1” tem som no layout %2, cujos alto-falantes não têm lugar no formato de som da saída (%3): foi deixado como estava em vez de tocar seus canais por outros alto-falantes</translation>
    </message>
</context>
<context>
    <name>StartView</name>
    <message>
        <source>Welcome to</source>
        <translation>Bem-vindo ao</translation>
    </message>
    <message>
        <source>Make videos, images, GIFs, and PDFs smaller.</source>
        <translation>Deixe vídeos, imagens, GIFs e PDFs menores.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>Restart to apply language?</source>
        <translation>Reiniciar para aplicar o idioma?</translation>
    </message>
    <message>
        <source>Restart Tidalbyte to use the new language.</source>
        <translation>Reinicie o Tidalbyte para usar o novo idioma.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Depois</translation>
    </message>
</context>
<context>
    <name>SubfolderProcessing</name>
    <message>
        <source>None</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
</context>
<context>
    <name>SvgDocument</name>
    <message>
        <source>“%1” is not a readable SVG document</source>
        <translation>“%1” não é um documento SVG legível</translation>
    </message>
    <message>
        <source>“%1” has no drawing size</source>
        <translation>“%1” não tem tamanho de desenho</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>Não é possível desenhar “%1” com %2 × %3 pixels</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: out of memory</source>
        <translation>Não é possível desenhar “%1”: memória insuficiente</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: %2</source>
        <translation>Não é possível desenhar “%1”: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erro desconhecido</translation>
    </message>
    <message>
        <source>“%1” is too large to open (more than %2 MB of SVG text)</source>
        <translation>“%1” é grande demais para abrir (mais de %2 MB de texto SVG)</translation>
    </message>
    <message>
        <source>“%1” is too large to open (not enough memory to read it)</source>
        <translation>“%1” é grande demais para abrir (memória insuficiente para lê-lo)</translation>
    </message>
</context>
<context>
    <name>TIFFProcessor</name>
    <message>
        <source>Failed to initialize TIFF</source>
        <translation>Falha ao preparar o TIFF</translation>
    </message>
    <message>
        <source>Failed to initialize TIFF: </source>
        <translation>Falha ao preparar o TIFF: </translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Remove tag</source>
        <translation>Remover etiqueta</translation>
    </message>
</context>
<context>
    <name>TargetSizeRow</name>
    <message>
        <source>Unit</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Tamanho de arquivo alvo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
</context>
<context>
    <name>TargetVideoFPS</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
</context>
<context>
    <name>TiffWriter</name>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>Não é possível gravar “%1”: %2</translation>
    </message>
    <message>
        <source>no image</source>
        <translation>nenhuma imagem</translation>
    </message>
    <message>
        <source>cannot create the file</source>
        <translation>não é possível criar o arquivo</translation>
    </message>
    <message>
        <source>the data could not be written</source>
        <translation>os dados não puderam ser gravados</translation>
    </message>
</context>
<context>
    <name>ToolPaths</name>
    <message>
        <source>gifski is not installed, and GIF output needs it. Choose Help ▸ Install Missing Tools to download it.</source>
        <translation>O gifski não está instalado, e a saída em GIF precisa dele. Escolha Ajuda ▸ Instalar ferramentas que faltam para baixá-lo.</translation>
    </message>
    <message>
        <source>pngquant is not installed, and PNG compression needs it. Install it with: %1</source>
        <translation>O pngquant não está instalado, e a compressão de PNG precisa dele. Instale com: %1</translation>
    </message>
    <message>
        <source>Ghostscript is not installed, and PDF compression needs it. Install it with: %1</source>
        <translation>O Ghostscript não está instalado, e a compressão de PDF precisa dele. Instale com: %1</translation>
    </message>
    <message>
        <source>FFmpeg is not installed, and this conversion needs it. Install it with: %1</source>
        <translation>O FFmpeg não está instalado, e esta conversão precisa dele. Instale com: %1</translation>
    </message>
</context>
<context>
    <name>ToolProcess</name>
    <message>
        <source>The GIF encoder did not keep every frame</source>
        <translation>O codificador de GIF não manteve todos os quadros</translation>
    </message>
    <message>
        <source>The frames of the GIF could not be read</source>
        <translation>Não foi possível ler os quadros do GIF</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The file does not exist</source>
        <translation>O arquivo não existe</translation>
    </message>
    <message>
        <source>The Trash cannot take this file</source>
        <translation>A Lixeira não pode receber este arquivo</translation>
    </message>
    <message>
        <source>The file is still in its place</source>
        <translation>O arquivo ainda está no lugar</translation>
    </message>
    <message>
        <source>The Trash cannot take this file: %1</source>
        <translation>A Lixeira não pode receber este arquivo: %1</translation>
    </message>
    <message>
        <source>The file is on another file system than the Trash</source>
        <translation>O arquivo está em um sistema de arquivos diferente do da Lixeira</translation>
    </message>
    <message>
        <source>The Trash has no free name for this file</source>
        <translation>A Lixeira não tem um nome livre para este arquivo</translation>
    </message>
</context>
<context>
    <name>TrimBar</name>
    <message>
        <source>Trim</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Trim video</source>
        <translation>Cortar vídeo</translation>
    </message>
</context>
<context>
    <name>UpdateDependenciesView</name>
    <message>
        <source>Not Now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Continuar sem as ferramentas que faltam</translation>
    </message>
</context>
<context>
    <name>UpdateFeedReader</name>
    <message>
        <source>The update feed is not readable.</source>
        <translation>O feed de atualizações não pode ser lido.</translation>
    </message>
    <message>
        <source>An update check is already running.</source>
        <translation>Uma verificação de atualizações já está em andamento.</translation>
    </message>
    <message>
        <source>The update feed did not answer in time.</source>
        <translation>O feed de atualizações não respondeu a tempo.</translation>
    </message>
    <message>
        <source>The update feed is larger than any feed can be.</source>
        <translation>O feed de atualizações é maior do que qualquer feed pode ser.</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsV2View</name>
    <message>
        <source>Automatically check for updates</source>
        <translation>Verificar atualizações automaticamente</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Versão atual: %1</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Tidalbyte only tells you about a new version; you download it yourself from the page it names.</source>
        <translation>O Tidalbyte só avisa sobre uma nova versão; você mesmo a baixa da página indicada.</translation>
    </message>
</context>
<context>
    <name>UpvoteButton</name>
    <message>
        <source>Remove your upvote</source>
        <translation>Remover seu voto</translation>
    </message>
    <message>
        <source>Upvote</source>
        <translation>Votar</translation>
    </message>
    <message numerus="yes">
        <source>%n upvote</source>
        <translation>
            <numerusform>%n voto</numerusform>
            <numerusform>%n votos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n upvotes</source>
        <translation>
            <numerusform>%n voto</numerusform>
            <numerusform>%n votos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VantaflowApp</name>
    <message>
        <source>About Tidalbyte</source>
        <translation>Sobre o Tidalbyte</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Histórico de compressão</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Quadro de sugestões</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>📘 Documentation</source>
        <translation>📘 Documentação</translation>
    </message>
    <message>
        <source>📝 Changelog</source>
        <translation>📝 Notas de versão</translation>
    </message>
    <message>
        <source>📨 Submit Feedback</source>
        <translation>📨 Enviar sugestão</translation>
    </message>
    <message>
        <source>💬 Join Telegram community</source>
        <translation>💬 Participar da comunidade no Telegram</translation>
    </message>
    <message>
        <source>💌 Email </source>
        <translation>💌 E-mail </translation>
    </message>
    <message>
        <source>Debug Log…</source>
        <translation>Registro de depuração…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Verificar atualizações…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>© 2026 The Tidalbyte developers. All rights reserved.</source>
        <translation>© 2026 Os desenvolvedores do Tidalbyte. Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>Install Missing Tools…</source>
        <translation>Instalar ferramentas que faltam…</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: %1</source>
        <translation>A imagem colada não foi aceita: %1</translation>
    </message>
    <message>
        <source>it could not be read as a picture</source>
        <translation>não foi possível lê-la como imagem</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: it could not be saved as a file</source>
        <translation>A imagem colada não foi aceita: não foi possível salvá-la como arquivo</translation>
    </message>
</context>
<context>
    <name>VideoDecoder::State</name>
    <message>
        <source>Not a regular file</source>
        <translation>Não é um arquivo comum</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Uma playlist, não um arquivo de mídia</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Nenhum quadro pôde ser decodificado</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>Sem faixa de vídeo</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>O decodificador de vídeo não abriu</translation>
    </message>
</context>
<context>
    <name>VideoDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>4K (2160p)</source>
        <translation>4K (2160p)</translation>
    </message>
    <message>
        <source>Full HD (1080p)</source>
        <translation>Full HD (1080p)</translation>
    </message>
    <message>
        <source>HD (720p)</source>
        <translation>HD (720p)</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largura máxima</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Altura máxima</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Lado maior máximo</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Lado menor máximo</translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Igual à entrada</translation>
    </message>
    <message>
        <source>MP4</source>
        <translation>MP4</translation>
    </message>
    <message>
        <source>WebM</source>
        <translation>WebM</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>MOV</source>
        <translation>MOV</translation>
    </message>
    <message>
        <source>MP3 (Audio)</source>
        <translation>MP3 (áudio)</translation>
    </message>
</context>
<context>
    <name>VideoOptionsView</name>
    <message>
        <source>Output format</source>
        <translation>Formato de saída</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolução do vídeo</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Qualidade do GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensões do GIF</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Preservar transparência</translation>
    </message>
    <message>
        <source>Checking audio track...</source>
        <translation>Verificando a faixa de áudio…</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Remover áudio</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>VideoPlayerView</name>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>This video cannot be shown</source>
        <translation>Este vídeo não pode ser exibido</translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>Highest</source>
        <translation>Máxima</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Boa</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Média</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Aceitável</translation>
    </message>
    <message>
        <source>Ultra HD</source>
        <translation>Ultra HD</translation>
    </message>
    <message>
        <source>Full HD</source>
        <translation>Full HD</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Tamanho do arquivo</translation>
    </message>
    <message>
        <source>Custom (%1)</source>
        <translation>Personalizada (%1)</translation>
    </message>
</context>
<context>
    <name>WatchSetting</name>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video and image</source>
        <translation>Vídeo e imagem</translation>
    </message>
</context>
<context>
    <name>WatchSettingCell</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
</context>
<context>
    <name>WatchSettingView</name>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Aplicar %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Tipo de arquivo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualidade do vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolução do vídeo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Formato do vídeo</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Remover áudio</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualidade da imagem</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato da imagem</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Image size value</source>
        <translation>Valor do tamanho da imagem</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Incluir subpastas</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profundidade máxima</translation>
    </message>
    <message>
        <source>Wait for file to finish writing</source>
        <translation>Esperar o arquivo terminar de ser gravado</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Remover arquivo de entrada</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nome da pasta</translation>
    </message>
    <message>
        <source>Custom output folder</source>
        <translation>Pasta de saída personalizada</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Formato do nome do arquivo de saída</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valor inválido</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>O valor é grande demais</translation>
    </message>
    <message>
        <source>Value must be between 0 and 60</source>
        <translation>O valor deve estar entre 0 e 60</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>O valor deve ser um número inteiro positivo</translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n second.</source>
        <translation>
            <numerusform>Esperar até que o tamanho do arquivo fique inalterado por esta quantidade de segundos antes de comprimir. Útil em transferências pela rede, em que os arquivos chegam em partes. Mesmo com 0, um arquivo espera %n segundo.</numerusform>
            <numerusform>Esperar até que o tamanho do arquivo fique inalterado por esta quantidade de segundos antes de comprimir. Útil em transferências pela rede, em que os arquivos chegam em partes. Mesmo com 0, um arquivo espera %n segundos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n seconds.</source>
        <translation>
            <numerusform>Esperar até que o tamanho do arquivo fique inalterado por esta quantidade de segundos antes de comprimir. Útil em transferências pela rede, em que os arquivos chegam em partes. Mesmo com 0, um arquivo espera %n segundo.</numerusform>
            <numerusform>Esperar até que o tamanho do arquivo fique inalterado por esta quantidade de segundos antes de comprimir. Útil em transferências pela rede, em que os arquivos chegam em partes. Mesmo com 0, um arquivo espera %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watcher</name>
    <message>
        <source>Files in a watched folder were left out</source>
        <translation>Arquivos de uma pasta monitorada foram deixados de fora</translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n file(s) whose names are not UTF-8 could not be reached under another name and were left as they are: %2</source>
        <translation>
            <numerusform>Em “%1”, %n arquivo cujo nome não é UTF-8 não pôde ser acessado por outro nome e foi deixado como estava: %2</numerusform>
            <numerusform>Em “%1”, %n arquivos cujos nomes não são UTF-8 não puderam ser acessados por outro nome e foram deixados como estavam: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n item(s) have paths longer than the %2 bytes Linux opens and were left as they are: %3</source>
        <translation>
            <numerusform>Em “%1”, %n item tem um caminho mais longo que os %2 bytes que o Linux abre e foi deixado como estava: %3</numerusform>
            <numerusform>Em “%1”, %n itens têm caminhos mais longos que os %2 bytes que o Linux abre e foram deixados como estavam: %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebPAnimation</name>
    <message>
        <source>the animation&apos;s data is damaged</source>
        <translation>os dados da animação estão danificados</translation>
    </message>
</context>
<context>
    <name>WebPCoder</name>
    <message>
        <source>Failed to load image</source>
        <translation>Falha ao carregar a imagem</translation>
    </message>
    <message>
        <source>Failed to load image: </source>
        <translation>Falha ao carregar a imagem: </translation>
    </message>
    <message>
        <source>Failed to encode WebP image</source>
        <translation>Falha ao codificar a imagem WebP</translation>
    </message>
    <message>
        <source>Failed to write WebP image: </source>
        <translation>Falha ao gravar a imagem WebP: </translation>
    </message>
</context>
<context>
    <name>WholeNumberField</name>
    <message>
        <source>Invalid value</source>
        <translation>Valor inválido</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Aplicar %1</translation>
    </message>
</context>
<context>
    <name>WholeNumberInput</name>
    <message>
        <source>Value is too large</source>
        <translation>O valor é grande demais</translation>
    </message>
</context>
<context>
    <name>WindowEdgeGrip</name>
    <message>
        <source>Resize window</source>
        <translation>Redimensionar janela</translation>
    </message>
</context>
</TS>
