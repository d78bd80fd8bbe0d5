<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AIRenamingManager</name>
    <message>
        <source>Runs entirely on your machine. Nothing is sent to a server.</source>
        <translation>Funciona por completo en su equipo. No se envía nada a ningún servidor.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent to the server at %1.</source>
        <translation>Las miniaturas de las imágenes se envían al servidor en %1.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent unencrypted to the server at %1.</source>
        <translation>Las miniaturas de las imágenes se envían sin cifrar al servidor en %1.</translation>
    </message>
    <message>
        <source>Failed to rename: </source>
        <translation>Error al renombrar: </translation>
    </message>
</context>
<context>
    <name>AIRenamingPreset</name>
    <message>
        <source>Descriptive</source>
        <translation>Descriptivo</translation>
    </message>
    <message>
        <source>SEO Friendly</source>
        <translation>Optimizado para SEO</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Corto</translation>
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
        <translation>Activar el renombrado con IA</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Clave de API</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Stored securely in your keyring</source>
        <translation>Guardada de forma segura en su depósito de claves</translation>
    </message>
    <message>
        <source>Not stored: no keyring (Secret Service) answers, so AI renaming cannot use this key.</source>
        <translation>No guardada: ningún depósito de claves (Secret Service) responde, así que el renombrado con IA no puede usar esta clave.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Compare model pricing</source>
        <translation>Comparar precios de modelos</translation>
    </message>
    <message>
        <source>Ollama server address</source>
        <translation>Dirección del servidor Ollama</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Refresh models</source>
        <translation>Actualizar modelos</translation>
    </message>
    <message>
        <source>Install a vision model with: ollama pull llava</source>
        <translation>Instale un modelo de visión con: ollama pull llava</translation>
    </message>
    <message>
        <source>Naming Style</source>
        <translation>Estilo de nombres</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>Custom prompt</source>
        <translation>Instrucción personalizada</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Max filename length</source>
        <translation>Longitud máxima del nombre</translation>
    </message>
    <message>
        <source>No models found</source>
        <translation>No se encontraron modelos</translation>
    </message>
</context>
<context>
    <name>APNGCoder</name>
    <message>
        <source>Failed to encode animated PNG image</source>
        <translation>No se pudo codificar la imagen PNG animada</translation>
    </message>
    <message>
        <source>Failed to write PNG image: </source>
        <translation>No se pudo escribir la imagen PNG: </translation>
    </message>
</context>
<context>
    <name>AboutSettingsView</name>
    <message>
        <source>Reset onboarding?</source>
        <translation>¿Restablecer la bienvenida?</translation>
    </message>
    <message>
        <source>The main window will show the first-run steps again.</source>
        <translation>La ventana principal volverá a mostrar los pasos del primer inicio.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Registro de cambios</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentación</translation>
    </message>
    <message>
        <source>Support email</source>
        <translation>Correo de soporte</translation>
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
        <translation>Versión de la aplicación</translation>
    </message>
    <message>
        <source>Clear cache and reset onboarding</source>
        <translation>Vaciar la caché y restablecer la bienvenida</translation>
    </message>
    <message>
        <source>The tools Tidalbyte downloaded (%1) are moved to the Trash and downloaded again; tools you installed yourself stay.</source>
        <translation>Las herramientas que descargó Tidalbyte (%1) se mueven a la papelera y se vuelven a descargar; las que instaló usted se quedan.</translation>
    </message>
</context>
<context>
    <name>AdvancedSettingsV2View</name>
    <message>
        <source>Automatic hardware acceleration</source>
        <translation>Aceleración por hardware automática</translation>
    </message>
    <message>
        <source>CPU cores for compression</source>
        <translation>Núcleos de CPU para comprimir</translation>
    </message>
    <message>
        <source>Limiting cores can improve system performance during compression</source>
        <translation>Limitar los núcleos mantiene el sistema ágil durante la compresión</translation>
    </message>
    <message>
        <source>Video encoding codec</source>
        <translation>Códec de vídeo</translation>
    </message>
    <message>
        <source>H.264 or H.265?</source>
        <translation>¿H.264 o H.265?</translation>
    </message>
    <message>
        <source>Smallest files, but much slower to encode. Most players can&apos;t play H.266 yet.</source>
        <translation>Archivos más pequeños, pero codificación mucho más lenta. La mayoría de los reproductores aún no reproducen H.266.</translation>
    </message>
    <message>
        <source>Target video FPS</source>
        <translation>FPS de destino del vídeo</translation>
    </message>
    <message>
        <source>Retain image metadata (EXIF, IPTC)</source>
        <translation>Conservar los metadatos de la imagen (EXIF, IPTC)</translation>
    </message>
    <message>
        <source>Output image file size could be affected</source>
        <translation>Puede afectar al tamaño del archivo de salida</translation>
    </message>
    <message>
        <source>Preserve color profile (ICC)</source>
        <translation>Conservar el perfil de color (ICC)</translation>
    </message>
    <message>
        <source>Maintains original color space. May slightly increase file size.</source>
        <translation>Mantiene el espacio de color original. Puede aumentar un poco el tamaño.</translation>
    </message>
    <message>
        <source>Retain creation date</source>
        <translation>Conservar la fecha de creación</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s creation date.</source>
        <translation>Los archivos comprimidos y las carpetas espejo conservan la fecha de creación del original.</translation>
    </message>
    <message>
        <source>Linux can read a file&apos;s creation date but cannot set it, so outputs get their own.</source>
        <translation>Linux puede leer la fecha de creación de un archivo pero no establecerla, así que las salidas tienen la suya.</translation>
    </message>
    <message>
        <source>Retain modification date</source>
        <translation>Conservar la fecha de modificación</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s modification date.</source>
        <translation>Los archivos comprimidos y las carpetas espejo conservan la fecha de modificación del original.</translation>
    </message>
    <message>
        <source>If the video fps is smaller than target fps, the fps won&apos;t change</source>
        <translation>Si los FPS del vídeo son menores que los de destino, no cambian</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Move Originals to the Trash?</source>
        <translation>¿Mover los originales a la papelera?</translation>
    </message>
    <message>
        <source>Move to Trash After Compressing</source>
        <translation>Mover a la papelera tras comprimir</translation>
    </message>
    <message>
        <source>Keep Originals</source>
        <translation>Conservar los originales</translation>
    </message>
    <message>
        <source>Nothing was compressed</source>
        <translation>No se comprimió nada</translation>
    </message>
    <message>
        <source>Tidalbyte does not yet compress files handed to it by other programs or links. The files were left unchanged.</source>
        <translation>Tidalbyte aún no comprime archivos que le pasan otros programas o enlaces. Los archivos no se modificaron.</translation>
    </message>
    <message>
        <source>watched folders</source>
        <translation>las carpetas vigiladas</translation>
    </message>
    <message>
        <source>clipboard compression</source>
        <translation>la compresión del portapapeles</translation>
    </message>
    <message>
        <source>the drop zone</source>
        <translation>la zona de soltar</translation>
    </message>
    <message>
        <source>Tidalbyte keeps running</source>
        <translation>Tidalbyte sigue en ejecución</translation>
    </message>
    <message>
        <source>It stays on for %1. Start Tidalbyte again to get its window back.</source>
        <translation>Sigue activo por %1. Vuelva a abrir Tidalbyte para recuperar su ventana.</translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original file to the Trash after compressing it.</source>
        <translation>
            <numerusform>Un enlace pide mover %n archivo original a la papelera después de comprimirlo.</numerusform>
            <numerusform>Un enlace pide mover %n archivos originales a la papelera después de comprimirlos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original files to the Trash after compressing them.</source>
        <translation>
            <numerusform>Un enlace pide mover %n archivo original a la papelera después de comprimirlo.</numerusform>
            <numerusform>Un enlace pide mover %n archivos originales a la papelera después de comprimirlos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 y %n más</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>No se comprimió</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its path is longer than the %2 bytes Linux allows. The file was left unchanged.</source>
        <translation>%1 no se puede abrir: su ruta supera los %2 bytes que permite Linux. El archivo no se modificó.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the name is not valid UTF-8, and no other name could be made to reach it. The file was left unchanged.</source>
        <translation>%1 no se puede abrir: el nombre no es UTF-8 válido y no se pudo crear otro nombre para llegar a él. El archivo no se modificó.</translation>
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
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
</context>
<context>
    <name>AppearanceSettingsV2View</name>
    <message>
        <source>The small window at the top of the screen that shows work started outside the main window.</source>
        <translation>La pequeña ventana en la parte superior de la pantalla que muestra el trabajo iniciado fuera de la ventana principal.</translation>
    </message>
    <message>
        <source>Show confetti when compression finishes</source>
        <translation>Mostrar confeti al terminar la compresión</translation>
    </message>
    <message>
        <source>Requires &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt; to be installed. &lt;a href=&quot;%2&quot;&gt;Read the docs&lt;/a&gt; or &lt;a href=&quot;%3&quot;&gt;test confetti&lt;/a&gt;</source>
        <translation>Requiere &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt;. &lt;a href=&quot;%2&quot;&gt;Leer la documentación&lt;/a&gt; o &lt;a href=&quot;%3&quot;&gt;probar el confeti&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Progress at the top of the screen</source>
        <translation>Progreso en la parte superior de la pantalla</translation>
    </message>
    <message>
        <source>System tray icon style</source>
        <translation>Estilo del icono de la bandeja del sistema</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>In progress</source>
        <translation>En curso</translation>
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
        <translation>no se pudo leer como imagen</translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Sin comprimir</translation>
    </message>
    <message>
        <source>The copied picture was not taken: %1</source>
        <translation>No se tomó la imagen copiada: %1</translation>
    </message>
</context>
<context>
    <name>CloseShortcut</name>
    <message>
        <source>Close Window</source>
        <translation>Cerrar la ventana</translation>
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
        <translation>Uso: tidalbyte [OPCIÓN] [ARCHIVO… | tidalbyte://ENLACE…]</translation>
    </message>
    <message>
        <source>Makes media files smaller and converts them. Files and links given here go to the Tidalbyte
that already runs, or start it.</source>
        <translation>Reduce el tamaño de los archivos multimedia y los convierte. Los archivos y enlaces indicados aquí
van al Tidalbyte que ya está abierto, o lo inician.</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>muestra esta ayuda y sale</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>muestra la versión y sale</translation>
    </message>
    <message>
        <source>every argument after it is a file or a link</source>
        <translation>cada argumento posterior es un archivo o un enlace</translation>
    </message>
</context>
<context>
    <name>CommandlineHelper</name>
    <message>
        <source>EPUB compression is handled internally</source>
        <translation>La compresión de EPUB se hace internamente</translation>
    </message>
    <message>
        <source>Video has no audio track to extract</source>
        <translation>El vídeo no tiene pista de audio que extraer</translation>
    </message>
    <message>
        <source>Your FFmpeg build doesn&apos;t support H.266/VVC encoding</source>
        <translation>Su versión de FFmpeg no admite la codificación H.266/VVC</translation>
    </message>
    <message>
        <source>gifski setting is incorrect</source>
        <translation>El ajuste de gifski es incorrecto</translation>
    </message>
    <message>
        <source>FFmpeg setting is not correct</source>
        <translation>El ajuste de FFmpeg no es correcto</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for the GIF frames</source>
        <translation>No se pudo crear una carpeta temporal para los fotogramas del GIF</translation>
    </message>
    <message>
        <source>pngquant setting is incorrect</source>
        <translation>El ajuste de pngquant es incorrecto</translation>
    </message>
    <message>
        <source>Ghostscript setting is incorrect</source>
        <translation>El ajuste de Ghostscript es incorrecto</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>El ajuste de FFmpeg es incorrecto</translation>
    </message>
    <message>
        <source>“%1” is %2 × %3 pixels: a video must be at least 2 pixels wide and high to be encoded</source>
        <translation>«%1» mide %2 × %3 píxeles: un vídeo debe tener al menos 2 píxeles de ancho y de alto para codificarse</translation>
    </message>
    <message>
        <source>“%1” is too large to make into a GIF: frames of %2 × %3 pixels would need about %4 MB of memory, more than the %5 MB a tool may use</source>
        <translation>«%1» es demasiado grande para convertirlo en GIF: fotogramas de %2 × %3 píxeles necesitarían unos %4 MB de memoria, más de los %5 MB que puede usar una herramienta</translation>
    </message>
</context>
<context>
    <name>CompressDialogs</name>
    <message>
        <source>Media files (%1)</source>
        <translation>Archivos multimedia (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CompressHistoryView</name>
    <message>
        <source>No files has been compressed</source>
        <translation>Aún no se ha comprimido ningún archivo</translation>
    </message>
    <message>
        <source>Your compression history will appear here.</source>
        <translation>Su historial de compresión aparecerá aquí.</translation>
    </message>
    <message>
        <source>Keep compression history</source>
        <translation>Guardar el historial de compresión</translation>
    </message>
    <message>
        <source>Latest compression:</source>
        <translation>Última compresión:</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Before the number of rows a page of the history shows.</extracomment>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Data is stored locally on your device.</source>
        <translation>Los datos se guardan solo en su dispositivo.</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Historial de compresión</translation>
    </message>
    <message>
        <source>Total compressed files: %1</source>
        <translation>Total de archivos comprimidos: %1</translation>
    </message>
    <message>
        <source>Total reduced size: %1</source>
        <translation>Tamaño total ahorrado: %1</translation>
    </message>
    <message>
        <source>Disabling this will also clear the compression history</source>
        <translation>Desactivarlo también borra el historial de compresión</translation>
    </message>
</context>
<context>
    <name>CompressIntake</name>
    <message>
        <source>Invalid value</source>
        <translation>Valor no válido</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>El valor debe ser un número entero positivo</translation>
    </message>
    <message>
        <source>Ghostscript is not installed</source>
        <translation>Ghostscript no está instalado</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>Se necesita Ghostscript para comprimir PDF. Si aún no lo ha configurado, consulte nuestra guía.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Abrir la guía</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>“%1” was left out: Tidalbyte does not compress files of its kind</source>
        <translation>Se omitió «%1»: Tidalbyte no comprime archivos de ese tipo</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: Tidalbyte does not compress files of their kinds (%1)</source>
        <translation>
            <numerusform>Se omitió %n archivo: Tidalbyte no comprime archivos de ese tipo (%1)</numerusform>
            <numerusform>Se omitieron %n archivos: Tidalbyte no comprime archivos de esos tipos (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its path is longer than the %2 bytes Linux allows</source>
        <translation>Se omitió «%1»: su ruta supera los %2 bytes que permite Linux</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their paths are longer than the %2 bytes Linux allows (%1)</source>
        <translation>
            <numerusform>Se omitió %n archivo: su ruta supera los %2 bytes que permite Linux (%1)</numerusform>
            <numerusform>Se omitieron %n archivos: sus rutas superan los %2 bytes que permite Linux (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its name is not UTF-8, and no other name could be made to reach it</source>
        <translation>Se omitió «%1»: su nombre no es UTF-8 y no se pudo crear otro nombre para llegar a él</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their names are not UTF-8, and no other name could be made to reach them (%1)</source>
        <translation>
            <numerusform>Se omitió %n archivo: su nombre no es UTF-8 y no se pudo crear otro nombre para llegar a él (%1)</numerusform>
            <numerusform>Se omitieron %n archivos: sus nombres no son UTF-8 y no se pudieron crear otros nombres para llegar a ellos (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompressView</name>
    <message>
        <source>Double-click to zoom the window</source>
        <translation>Doble clic para ampliar la ventana</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Tablón de sugerencias</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Pin window on top: %1</source>
        <translation>Ventana siempre encima: %1</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CompressionHistoryModel</name>
    <message>
        <source>%1 reduced</source>
        <translation>%1 ahorrados</translation>
    </message>
    <message>
        <source>%1 reduced (%2%)</source>
        <translation>%1 ahorrados (%2 %)</translation>
    </message>
</context>
<context>
    <name>CompressionPreset</name>
    <message>
        <source>High Quality</source>
        <translation>Alta calidad</translation>
    </message>
    <message>
        <source>Web Optimized</source>
        <translation>Optimizado para web</translation>
    </message>
    <message>
        <source>Smallest File Size</source>
        <translation>Archivo más pequeño</translation>
    </message>
    <message>
        <source>Image: %1/%2</source>
        <translation>Imagen: %1/%2</translation>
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
        <translation>Tidalbyte funciona gracias a estupendos proyectos de código abierto. Gracias en especial a:</translation>
    </message>
</context>
<context>
    <name>CutVideoCheck</name>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends at %2 s of %3 s</source>
        <translation>«%1» no se puede leer como un vídeo completo: sus datos terminan en %2 s de %3 s</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its index does</source>
        <translation>«%1» no se puede leer como un vídeo completo: sus datos terminan antes que su índice</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: a part of it runs past the end of the file</source>
        <translation>«%1» no se puede leer como un vídeo completo: una parte se extiende más allá del final del archivo</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last packet is cut off</source>
        <translation>«%1» no se puede leer como un vídeo completo: su último paquete está cortado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last pack is cut off</source>
        <translation>«%1» no se puede leer como un vídeo completo: su último pack está cortado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last cluster is cut off</source>
        <translation>«%1» no se puede leer como un vídeo completo: su último clúster está cortado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: fragments it lists are missing</source>
        <translation>«%1» no se puede leer como un vídeo completo: faltan fragmentos que enumera</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: frames its header counts are missing</source>
        <translation>«%1» no se puede leer como un vídeo completo: faltan fotogramas que cuenta su cabecera</translation>
    </message>
    <message>
        <source>The converted file is %1 s long, but “%2” is %3 s: the conversion stopped short, so it was not kept</source>
        <translation>El archivo convertido dura %1 s, pero «%2» dura %3 s: la conversión se detuvo antes de tiempo, así que no se conservó</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last tag is cut off</source>
        <translation>«%1» no se puede leer como un vídeo completo: su última etiqueta está cortada</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: it is shorter than the size it states</source>
        <translation>«%1» no se puede leer como un vídeo completo: es más corto que el tamaño que declara</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: data packets it counts are missing</source>
        <translation>«%1» no se puede leer como un vídeo completo: faltan paquetes de datos que declara</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its tags do</source>
        <translation>«%1» no se puede leer como un vídeo completo: sus datos terminan antes que sus etiquetas</translation>
    </message>
</context>
<context>
    <name>DefaultFinderTagsEditor</name>
    <message>
        <source>Add a tag…</source>
        <translation>Añadir una etiqueta…</translation>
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
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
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
        <translation>Valor no válido</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>El valor es demasiado grande</translation>
    </message>
</context>
<context>
    <name>DoneView</name>
    <message>
        <source>You’re ready to compress.</source>
        <translation>Todo listo para comprimir.</translation>
    </message>
    <message>
        <source>A few guides to get more out of Tidalbyte.</source>
        <translation>Algunas guías para sacar más partido a Tidalbyte.</translation>
    </message>
    <message>
        <source>Start compressing</source>
        <translation>Empezar a comprimir</translation>
    </message>
</context>
<context>
    <name>DropAreaView</name>
    <message>
        <source>Choose files or a folder</source>
        <translation>Elegir archivos o una carpeta</translation>
    </message>
    <message>
        <source>or</source>
        <extracomment>Between &quot;Click to select videos / images / …&quot; and &quot;drop them here&quot;, each on a line of its own.</extracomment>
        <translation>o</translation>
    </message>
    <message>
        <source>drop them here</source>
        <translation>suéltelos aquí</translation>
    </message>
    <message>
        <source>Click to select videos / images / gifs / pdfs / epubs / folders</source>
        <translation>Haga clic para elegir vídeos / imágenes / GIF / PDF / EPUB / carpetas</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressSettingsType</name>
    <message>
        <source>Last used settings</source>
        <translation>Últimos ajustes usados</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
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
        <translation>Imagen</translation>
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
        <translation>Ghostscript no está instalado</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>Se necesita Ghostscript para comprimir PDF. Si aún no lo ha configurado, consulte nuestra guía.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Abrir la guía</translation>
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
        <translation>Comprimir y abrir en la app</translation>
    </message>
</context>
<context>
    <name>DropZoneSettingsV2View</name>
    <message>
        <source>Enable Drop Zone</source>
        <translation>Activar la zona de soltar</translation>
    </message>
    <message>
        <source>Show Drop Zone shortcut</source>
        <translation>Atajo de la zona de soltar</translation>
    </message>
    <message>
        <source>Drop Zone mode</source>
        <translation>Modo de la zona de soltar</translation>
    </message>
    <message>
        <source>Compression settings</source>
        <translation>Ajustes de compresión</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Eliminar el archivo de entrada</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nombre de la carpeta</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Change output folder</source>
        <translation>Cambiar la carpeta de salida</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;; not saved.</source>
        <translation>Un nombre de carpeta no puede contener «/» ni ser «.» o «..»; no se guardó.</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Tipo de archivo</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>El valor debe ser un número entero positivo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolución de vídeo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Quitar el audio</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Calidad de imagen</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato de imagen</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamaño de imagen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Calidad del GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensiones del GIF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Calidad del PDF</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Calidad del EPUB</translation>
    </message>
</context>
<context>
    <name>DropZoneView</name>
    <message>
        <source>Drop Zone</source>
        <translation>Zona de soltar</translation>
    </message>
    <message>
        <source>Compress or Open in App</source>
        <translation>Comprimir o abrir en la app</translation>
    </message>
    <message>
        <source>Drop files here to compress</source>
        <translation>Suelte archivos aquí para comprimirlos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Open in App</source>
        <translation>Abrir en la app</translation>
    </message>
</context>
<context>
    <name>EPUBCompressor</name>
    <message>
        <source>Process failed: </source>
        <translation>Falló el proceso: </translation>
    </message>
    <message>
        <source>This EPUB is copy-protected (DRM), so its images are encrypted and can’t be compressed. The original file was left unchanged.</source>
        <translation>Este EPUB está protegido contra copia (DRM), así que sus imágenes están cifradas y no pueden comprimirse. El archivo original no se modificó.</translation>
    </message>
    <message>
        <source>This file is not a valid EPUB</source>
        <translation>Este archivo no es un EPUB válido</translation>
    </message>
    <message>
        <source>Failed to unpack EPUB</source>
        <translation>No se pudo desempaquetar el EPUB</translation>
    </message>
    <message>
        <source>Failed to repack EPUB</source>
        <translation>No se pudo volver a empaquetar el EPUB</translation>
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
        <translation>«%1» no se modificó: su entrada «%2» está comprimida con un método que Tidalbyte no puede descomprimir (%3).</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entries “%2” and “%3” name the same file, and unpacking it would keep only one of them.</source>
        <translation>«%1» no se modificó: sus entradas «%2» y «%3» nombran el mismo archivo, y al desempaquetarlo solo se conservaría una de ellas.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is a file, but its entry “%3” needs a folder of that name.</source>
        <translation>«%1» no se modificó: su entrada «%2» es un archivo, pero su entrada «%3» necesita una carpeta con ese nombre.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” did not come through repacking.</source>
        <translation>«%1» no se modificó: su entrada «%2» se perdió al volver a empaquetarlo.</translation>
    </message>
</context>
<context>
    <name>EPUBQuality</name>
    <message>
        <source>Best</source>
        <translation>Máxima</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Equilibrada</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
</context>
<context>
    <name>EpubOptionsView</name>
    <message>
        <source>EPUB quality</source>
        <translation>Calidad del EPUB</translation>
    </message>
</context>
<context>
    <name>FailedFilesList</name>
    <message>
        <source>Failed files</source>
        <translation>Archivos con error</translation>
    </message>
</context>
<context>
    <name>FailureCause</name>
    <message>
        <source>“%1” is empty</source>
        <translation>«%1» está vacío</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: its disk is read-only</source>
        <translation>No se puede guardar nada en «%1»: su disco es de solo lectura</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: there is no permission to write there</source>
        <translation>No se puede guardar nada en «%1»: no hay permiso para escribir allí</translation>
    </message>
    <message>
        <source>There is not enough free space in “%1”</source>
        <translation>No hay suficiente espacio libre en «%1»</translation>
    </message>
    <message>
        <source>“%1” cannot be read: its data is damaged or is not what its name says</source>
        <translation>«%1» no se puede leer: sus datos están dañados o no son lo que indica su nombre</translation>
    </message>
    <message>
        <source>%1 cannot convert what “%2” holds</source>
        <translation>%1 no puede convertir el contenido de «%2»</translation>
    </message>
    <message>
        <source>%1 did not write the output file: %2</source>
        <translation>%1 no escribió el archivo de salida: %2</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2): %3</source>
        <translation>%1 no pudo crear el archivo de salida (código de salida %2): %3</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: there is no permission to read it</source>
        <translation>No se puede abrir «%1»: no hay permiso para leerlo</translation>
    </message>
    <message>
        <source>“%1” is not a file Tidalbyte can compress</source>
        <translation>«%1» no es un archivo que Tidalbyte pueda comprimir</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: its path is longer than the %2 bytes Linux allows</source>
        <translation>«%1» no se puede abrir: su ruta supera los %2 bytes que permite Linux</translation>
    </message>
    <message>
        <source>“%1” is not a media file: it is a playlist that names other files</source>
        <translation>«%1» no es un archivo multimedia: es una lista de reproducción que nombra otros archivos</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3”</source>
        <translation>%1 no puede decodificar la pista de audio %2 de «%3»</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3” (%4)</source>
        <translation>%1 no puede decodificar la pista de audio %2 de «%3» (%4)</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>The file is no longer where it was.</source>
        <translation>El archivo ya no está donde estaba.</translation>
    </message>
    <message>
        <source>Tidalbyte cannot compress this kind of file.</source>
        <translation>Tidalbyte no puede comprimir este tipo de archivo.</translation>
    </message>
    <message>
        <source>A program Tidalbyte needs for this kind of file is missing or not set up.</source>
        <translation>Falta un programa que Tidalbyte necesita para este tipo de archivo, o no está configurado.</translation>
    </message>
    <message>
        <source>The book is copy-protected.</source>
        <translation>El libro está protegido contra copia.</translation>
    </message>
    <message>
        <source>The video has no sound to extract.</source>
        <translation>El vídeo no tiene sonido que extraer.</translation>
    </message>
    <message>
        <source>The output format cannot keep the video&apos;s transparency.</source>
        <translation>El formato de salida no puede conservar la transparencia del vídeo.</translation>
    </message>
    <message>
        <source>Compressing took far too long and was stopped.</source>
        <translation>La compresión tardó demasiado y se detuvo.</translation>
    </message>
    <message>
        <source>The program doing the work stopped unexpectedly.</source>
        <translation>El programa que hacía el trabajo se detuvo de forma inesperada.</translation>
    </message>
    <message>
        <source>The result could not be saved: check the output folder&apos;s permissions and free space.</source>
        <translation>No se pudo guardar el resultado: compruebe los permisos y el espacio libre de la carpeta de salida.</translation>
    </message>
    <message>
        <source>The file seems damaged, or its content is not what its name says.</source>
        <translation>El archivo parece dañado, o su contenido no es lo que indica su nombre.</translation>
    </message>
    <message>
        <source>Pages went missing while compressing, so nothing was kept.</source>
        <translation>Se perdieron páginas al comprimir, así que no se conservó nada.</translation>
    </message>
    <message>
        <source>Stopped before it was done.</source>
        <translation>Se detuvo antes de terminar.</translation>
    </message>
    <message>
        <source>The file could not be compressed.</source>
        <translation>No se pudo comprimir el archivo.</translation>
    </message>
    <message>
        <source>The file is empty: there is nothing in it to compress.</source>
        <translation>El archivo está vacío: no contiene nada que comprimir.</translation>
    </message>
    <message>
        <source>The result came out shorter than the file, so it was not kept.</source>
        <translation>El resultado quedó más corto que el archivo, así que no se conservó.</translation>
    </message>
    <message>
        <source>You have no permission to read the file.</source>
        <translation>No tiene permiso para leer el archivo.</translation>
    </message>
    <message>
        <source>The file needs a password to be opened.</source>
        <translation>El archivo necesita una contraseña para abrirse.</translation>
    </message>
    <message>
        <source>This is a folder, pipe or device, not a file Tidalbyte can compress.</source>
        <translation>Esto es una carpeta, una tubería o un dispositivo, no un archivo que Tidalbyte pueda comprimir.</translation>
    </message>
    <message>
        <source>The file holds no picture to compress or convert.</source>
        <translation>El archivo no contiene imagen que comprimir o convertir.</translation>
    </message>
    <message>
        <source>Compressing the file would need more memory than Tidalbyte may use.</source>
        <translation>Comprimir el archivo necesitaría más memoria de la que Tidalbyte puede usar.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>The data couldn&apos;t be read because the key &quot;%1&quot; is missing.</source>
        <translation>No se pudieron leer los datos porque falta la clave «%1».</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a text.</source>
        <translation>No se pudieron leer los datos porque «%1» no es un texto.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a whole number.</source>
        <translation>No se pudieron leer los datos porque «%1» no es un número entero.</translation>
    </message>
    <message>
        <source>Invalid date format: </source>
        <translation>Formato de fecha no válido: </translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;response&quot; is not a text.</source>
        <translation>No se pudieron leer los datos porque «response» no es un texto.</translation>
    </message>
</context>
<context>
    <name>FeedbackBackendClient</name>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s https address.</source>
        <translation>No hay ningún servicio de sugerencias configurado: el ajuste «%1» necesita la dirección https del proyecto.</translation>
    </message>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s publishable key.</source>
        <translation>No hay ningún servicio de sugerencias configurado: el ajuste «%1» necesita la clave pública del proyecto.</translation>
    </message>
    <message>
        <source>The feedback service sent more data than expected.</source>
        <translation>El servicio de sugerencias envió más datos de lo esperado.</translation>
    </message>
    <message>
        <source>The feedback service answered with HTTP status %1.</source>
        <translation>El servicio de sugerencias respondió con el estado HTTP %1.</translation>
    </message>
    <message>
        <source>A vote needs the id of its request.</source>
        <translation>Un voto necesita el identificador de su solicitud.</translation>
    </message>
    <message>
        <source>A vote count cannot be below zero.</source>
        <translation>El número de votos no puede ser negativo.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because it isn&apos;t in the correct format.</source>
        <translation>No se pudieron leer los datos porque no tienen el formato correcto.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;upvotes&quot; is not a whole number.</source>
        <translation>No se pudieron leer los datos porque «upvotes» no es un número entero.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because a row is not an object.</source>
        <translation>No se pudieron leer los datos porque una fila no es un objeto.</translation>
    </message>
    <message>
        <source>The feedback service did not answer in time.</source>
        <translation>El servicio de sugerencias no respondió a tiempo.</translation>
    </message>
</context>
<context>
    <name>FeedbackBoardView</name>
    <message>
        <source>Feedback Board</source>
        <translation>Tablón de sugerencias</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>New Feedback</source>
        <translation>Nueva sugerencia</translation>
    </message>
    <message>
        <source>Loading requests...</source>
        <translation>Cargando solicitudes…</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>FeedbackRowView</name>
    <message>
        <source>Developer&apos;s response:</source>
        <translation>Respuesta del desarrollador:</translation>
    </message>
</context>
<context>
    <name>FfmpegLibraries</name>
    <message>
        <source>The library %1 has no function %2</source>
        <translation>A la biblioteca %1 le falta la función %2</translation>
    </message>
    <message>
        <source>The library %1 could not be loaded: %2</source>
        <translation>No se pudo cargar la biblioteca %1: %2</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Could not download %1 (HTTP %2).</source>
        <translation>No se pudo descargar %1 (HTTP %2).</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>La dirección de descarga no es válida.</translation>
    </message>
    <message>
        <source>Could not download %1: it is larger than %2 MB.</source>
        <translation>No se pudo descargar %1: supera los %2 MB.</translation>
    </message>
    <message>
        <source>Could not create the folder for %1.</source>
        <translation>No se pudo crear la carpeta para %1.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>Se canceló la descarga.</translation>
    </message>
    <message>
        <source>Could not download %1: the server sent it to an address that is not secure.</source>
        <translation>No se pudo descargar %1: el servidor lo redirigió a una dirección no segura.</translation>
    </message>
    <message>
        <source>Could not download %1: the server stopped answering.</source>
        <translation>No se pudo descargar %1: el servidor dejó de responder.</translation>
    </message>
    <message>
        <source>Could not download %1: %2</source>
        <translation>No se pudo descargar %1: %2</translation>
    </message>
    <message>
        <source>Could not download %1: the transfer broke off.</source>
        <translation>No se pudo descargar %1: la transferencia se interrumpió.</translation>
    </message>
    <message>
        <source>Could not download %1: it took too long.</source>
        <translation>No se pudo descargar %1: tardó demasiado.</translation>
    </message>
</context>
<context>
    <name>FileGridView</name>
    <message>
        <source>Show as tree</source>
        <translation>Ver como árbol</translation>
    </message>
    <message>
        <source>You can change this settings anytime in Settings → File Management</source>
        <translation>Puede cambiar este ajuste cuando quiera en Configuración → Gestión de archivos</translation>
    </message>
    <message numerus="yes">
        <source>Thumbnails are not shown for more than %n files</source>
        <translation>
            <numerusform>No se muestran miniaturas para más de %n archivo</numerusform>
            <numerusform>No se muestran miniaturas para más de %n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileInfoOverlay</name>
    <message>
        <source>Trim video</source>
        <translation>Recortar el vídeo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>FileManagementSettingsView</name>
    <message>
        <source>Warning!</source>
        <translation>¡Atención!</translation>
    </message>
    <message>
        <source>Please note that the compressed video may not retain the same level of quality as the original. Therefore, it is advisable not to substitute the original video with its compressed version for storage purposes.

You can find the removed video in the Trash bin.</source>
        <translation>Tenga en cuenta que el vídeo comprimido puede no conservar la misma calidad que el original. Por eso no es recomendable sustituir el vídeo original por su versión comprimida para guardarlo.

Encontrará el vídeo eliminado en la papelera.</translation>
    </message>
    <message>
        <source>Understood</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>Remove input files after compressing</source>
        <translation>Eliminar los archivos de entrada tras comprimir</translation>
    </message>
    <message>
        <source>You can find the removed file in the Trash bin.</source>
        <translation>Encontrará el archivo eliminado en la papelera.</translation>
    </message>
    <message>
        <source>Copy output files to clipboard</source>
        <translation>Copiar los archivos de salida al portapapeles</translation>
    </message>
    <message>
        <source>Thumbnail preview limit</source>
        <translation>Límite de miniaturas</translation>
    </message>
    <message>
        <source> files</source>
        <translation> archivos</translation>
    </message>
    <message>
        <source>On drop files and folders into main window</source>
        <translation>Al soltar archivos y carpetas en la ventana principal</translation>
    </message>
    <message>
        <source>Include files in subfolders recursively</source>
        <translation>Incluir los archivos de las subcarpetas</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profundidad máxima</translation>
    </message>
    <message>
        <source>Apply tags to compressed files</source>
        <translation>Aplicar etiquetas a los archivos comprimidos</translation>
    </message>
    <message>
        <source>Existing tags on the original file are preserved.</source>
        <translation>Se conservan las etiquetas que ya tenga el archivo original.</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Formato del nombre de salida</translation>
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
        <translation>Ejemplo: input1.mov → </translation>
    </message>
    <message>
        <source>Example: input2.mov → </source>
        <translation>Ejemplo: input2.mov → </translation>
    </message>
    <message>
        <source>Hold Alt key to append files.</source>
        <translation>Mantenga pulsada Alt para añadir archivos.</translation>
    </message>
    <message>
        <source>Hold Alt key to replace files.</source>
        <translation>Mantenga pulsada Alt para reemplazar archivos.</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>El valor debe ser un número entero positivo</translation>
    </message>
</context>
<context>
    <name>FileNameFormat</name>
    <message>
        <source>The format cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;: outputs must stay in their folder.</source>
        <translation>El formato no puede contener «/» ni ser «.» o «..»: las salidas deben quedarse en su carpeta.</translation>
    </message>
</context>
<context>
    <name>FileStatusBadge</name>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Original kept</source>
        <translation>Original conservado</translation>
    </message>
    <message>
        <source>Reduced %1</source>
        <translation>%1 ahorrados</translation>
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
            <numerusform>%1, carpeta con %n archivo</numerusform>
            <numerusform>%1, carpeta con %n archivos</numerusform>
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
        <translation>Ir al actual</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Archivos de entrada</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostrar en el gestor de archivos</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagButton</name>
    <message>
        <source>Remove %1 from defaults</source>
        <translation>Quitar %1 de los predeterminados</translation>
    </message>
    <message>
        <source>Add %1 to defaults</source>
        <translation>Añadir %1 a los predeterminados</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagsPicker</name>
    <message>
        <source>Your tags</source>
        <translation>Sus etiquetas</translation>
    </message>
</context>
<context>
    <name>FinderTagChipEditor</name>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>A tag name cannot contain a comma.</source>
        <translation>Una etiqueta no puede contener una coma.</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsV2View</name>
    <message>
        <source>Restart to apply language?</source>
        <translation>¿Reiniciar para aplicar el idioma?</translation>
    </message>
    <message>
        <source>Tidalbyte needs to restart before the new language is used.</source>
        <translation>Tidalbyte debe reiniciarse para usar el nuevo idioma.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Only show notification when switched to other apps</source>
        <translation>Notificar solo cuando se esté en otra aplicación</translation>
    </message>
    <message>
        <source>Shows Tidalbyte&apos;s windows in the taskbar. Some desktops ignore this.</source>
        <translation>Muestra las ventanas de Tidalbyte en la barra de tareas. Algunos escritorios lo ignoran.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons; Tidalbyte stays reachable from its windows.</source>
        <translation>Este escritorio no muestra iconos en la bandeja; Tidalbyte sigue accesible desde sus ventanas.</translation>
    </message>
    <message>
        <source>Show main window at launch</source>
        <translation>Mostrar la ventana principal al iniciar</translation>
    </message>
    <message>
        <source>Show main window shortcut</source>
        <translation>Atajo de la ventana principal</translation>
    </message>
    <message>
        <source>Pin main window on top</source>
        <translation>Ventana principal siempre encima</translation>
    </message>
    <message>
        <source>Toggle shortcut</source>
        <translation>Atajo para alternar</translation>
    </message>
    <message>
        <source>Share anonymous analytics</source>
        <translation>Compartir estadísticas anónimas</translation>
    </message>
    <message>
        <source>Put computer to sleep when finished compressing</source>
        <translation>Suspender el equipo al terminar de comprimir</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>Mostrar en la barra de tareas</translation>
    </message>
    <message>
        <source>Show system tray icon</source>
        <translation>Mostrar icono en la bandeja del sistema</translation>
    </message>
</context>
<context>
    <name>GhostscriptSetup</name>
    <message>
        <source>Homebrew could not install Ghostscript (exit code %1).</source>
        <translation>Homebrew no pudo instalar Ghostscript (código de salida %1).</translation>
    </message>
    <message>
        <source>Homebrew finished, but %1 does not run.</source>
        <translation>Homebrew terminó, pero %1 no se ejecuta.</translation>
    </message>
    <message>
        <source>Homebrew could not be started: %1</source>
        <translation>No se pudo iniciar Homebrew: %1</translation>
    </message>
    <message>
        <source>%1 does not run.</source>
        <translation>%1 no se ejecuta.</translation>
    </message>
    <message>
        <source>Ghostscript installed successfully</source>
        <translation>Ghostscript se instaló correctamente</translation>
    </message>
</context>
<context>
    <name>GifDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>25%</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Anchura máxima</translation>
    </message>
</context>
<context>
    <name>GifOptionsView</name>
    <message>
        <source>Gif quality</source>
        <translation>Calidad del GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensiones del GIF</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>El valor debe ser un número entero positivo</translation>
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
        <translation>Abre la guía en su navegador</translation>
    </message>
    <message>
        <source>Read guide</source>
        <translation>Leer la guía</translation>
    </message>
</context>
<context>
    <name>HUDJobManager</name>
    <message>
        <source>No output file was written.</source>
        <translation>No se escribió ningún archivo de salida.</translation>
    </message>
</context>
<context>
    <name>IdleSleepInhibitor</name>
    <message>
        <source>Preventing sleep while compressing</source>
        <translation>Evitando la suspensión mientras se comprime</translation>
    </message>
</context>
<context>
    <name>ImageDecoder</name>
    <message>
        <source>“%1” is too large to open (%2 × %3 pixels)</source>
        <translation>«%1» es demasiado grande para abrirse (%2 × %3 píxeles)</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”: %2</source>
        <translation>No se puede decodificar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”</source>
        <translation>No se puede decodificar «%1»</translation>
    </message>
    <message>
        <source>Cannot read “%1”: not a readable DNG file</source>
        <translation>No se puede leer «%1»: no es un archivo DNG legible</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no image in it</source>
        <translation>No se puede leer «%1»: no contiene ninguna imagen</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no such file</source>
        <translation>No se puede leer «%1»: el archivo no existe</translation>
    </message>
    <message>
        <source>Cannot read page %1 of “%2”: %3</source>
        <translation>No se puede leer la página %1 de «%2»: %3</translation>
    </message>
    <message>
        <source>Cannot read frame %1 of “%2”: %3</source>
        <translation>No se puede leer el fotograma %1 de «%2»: %3</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>sus datos están dañados</translation>
    </message>
    <message>
        <source>not an animated PNG</source>
        <translation>no es un PNG animado</translation>
    </message>
    <message>
        <source>“%1” is too large to open (an animation of %2 × %3 pixels)</source>
        <translation>«%1» es demasiado grande para abrirse (una animación de %2 × %3 píxeles)</translation>
    </message>
    <message>
        <source>it has one page</source>
        <translation>solo tiene una página</translation>
    </message>
    <message>
        <source>it is no animation</source>
        <translation>no es una animación</translation>
    </message>
    <message>
        <source>Cannot read “%1”: its header gives the picture no size (%2 × %3 pixels), so the file is damaged</source>
        <translation>No se puede leer «%1»: su cabecera no da tamaño a la imagen (%2 × %3 píxeles), así que el archivo está dañado</translation>
    </message>
    <message>
        <source>Cannot read “%1”: it is larger than %2 MB</source>
        <translation>No se puede leer «%1»: ocupa más de %2 MB</translation>
    </message>
    <message>
        <source>“%1” cannot be read: it is more than the HEIF reader allows (%2)</source>
        <translation>«%1» no se puede leer: supera lo que permite el lector de HEIF (%2)</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is too large to convert: %n frames of %2 × %3 pixels come to %4 billion pixels, more than the %5 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.</source>
        <translation>
            <numerusform>«%1» es demasiado grande para convertirlo: %n fotograma de %2 × %3 píxeles suma %4 mil millones de píxeles, más de los %5 mil millones que puede tener una animación. Redúzcalo a menos fotogramas o hágalo más pequeño y vuelva a intentarlo.</numerusform>
            <numerusform>«%1» es demasiado grande para convertirlo: %n fotogramas de %2 × %3 píxeles suman %4 mil millones de píxeles, más de los %5 mil millones que puede tener una animación. Redúzcalo a menos fotogramas o hágalo más pequeño y vuelva a intentarlo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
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
        <translation>No se pueden leer los metadatos de «%1»</translation>
    </message>
    <message>
        <source>Cannot open “%1” as an image</source>
        <translation>No se puede abrir «%1» como imagen</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1” (exiv2 error %2)</source>
        <translation>No se pueden escribir los metadatos de «%1» (error de exiv2 %2)</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1”</source>
        <translation>No se pueden escribir los metadatos de «%1»</translation>
    </message>
</context>
<context>
    <name>ImageOptionsView</name>
    <message>
        <source>Image quality</source>
        <translation>Calidad de imagen</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamaño de imagen</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato de imagen</translation>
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
        <translation>El valor debe ser un número entero positivo</translation>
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
        <translation>Buena</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Aceptable</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Tamaño de archivo objetivo</translation>
    </message>
</context>
<context>
    <name>ImageSize</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Anchura máxima</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Altura máxima</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Lado largo máximo</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Lado corto máximo</translation>
    </message>
</context>
<context>
    <name>InputAreaView</name>
    <message>
        <source>Input files</source>
        <translation>Archivos de entrada</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Elegir archivos…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Elegir carpeta…</translation>
    </message>
</context>
<context>
    <name>InputSectionView</name>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>GIFs</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PDFs</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>EPUBs</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>Input file (1)</source>
        <translation>Archivo de entrada (1)</translation>
    </message>
    <message>
        <source>Input files (%1)</source>
        <translation>Archivos de entrada (%1)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Árbol</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Elegir archivos…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Elegir carpeta…</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Incluir subcarpetas</translation>
    </message>
    <message>
        <source>All (mirror folder)</source>
        <translation>Todas (carpeta espejo)</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profundidad máxima</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Tipos de archivo</translation>
    </message>
    <message>
        <source>File types: %1</source>
        <translation>Tipos de archivo: %1</translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
</context>
<context>
    <name>InstallationManager</name>
    <message>
        <source>%1 is built for another processor.</source>
        <translation>%1 está compilado para otro procesador.</translation>
    </message>
    <message>
        <source>Install it with: %1</source>
        <translation>Instálelo con: %1</translation>
    </message>
    <message>
        <source>Debian does not package it: run “npm pack gifski”, unpack the archive and copy package/bin/debian/gifski into %1.</source>
        <translation>Debian no lo empaqueta: ejecute «npm pack gifski», descomprima el archivo y copie package/bin/debian/gifski en %1.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>The packages were not installed: %1</source>
        <translation>No se instalaron los paquetes: %1</translation>
    </message>
    <message>
        <source>Installed, but %1 does not run.</source>
        <translation>Instalado, pero %1 no se ejecuta.</translation>
    </message>
    <message>
        <source>Some components could not be installed.</source>
        <translation>Algunos componentes no se pudieron instalar.</translation>
    </message>
    <message>
        <source>Could not unpack %1.</source>
        <translation>No se pudo descomprimir %1.</translation>
    </message>
    <message>
        <source>Needed for videos, audio and most image conversions.</source>
        <translation>Necesario para vídeos, audio y la mayoría de las conversiones de imagen.</translation>
    </message>
    <message>
        <source>Needed for PNG compression.</source>
        <translation>Necesario para comprimir PNG.</translation>
    </message>
    <message>
        <source>Needed for GIF output.</source>
        <translation>Necesario para la salida GIF.</translation>
    </message>
    <message>
        <source>Needed for PDF files.</source>
        <translation>Necesario para archivos PDF.</translation>
    </message>
    <message>
        <source>Videos and most image conversions will not work until FFmpeg is installed.</source>
        <translation>Los vídeos y la mayoría de las conversiones de imagen no funcionarán hasta que se instale FFmpeg.</translation>
    </message>
    <message>
        <source>PNG compression will not work until pngquant is installed.</source>
        <translation>La compresión de PNG no funcionará hasta que se instale pngquant.</translation>
    </message>
    <message>
        <source>GIF output will not work until gifski is installed.</source>
        <translation>La salida GIF no funcionará hasta que se instale gifski.</translation>
    </message>
    <message>
        <source>The download of %1 did not match its pinned SHA-256 checksum and was discarded.</source>
        <translation>La descarga de %1 no coincidía con su suma de comprobación SHA-256 fijada y se descartó.</translation>
    </message>
</context>
<context>
    <name>InstallationStateView</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Setting up compression tools.</source>
        <translation>Preparando las herramientas de compresión.</translation>
    </message>
    <message>
        <source>This takes a few minutes, and you only do it once.</source>
        <translation>Tarda unos minutos y solo se hace una vez.</translation>
    </message>
    <message>
        <source>Checking the tools</source>
        <translation>Comprobando las herramientas</translation>
    </message>
    <message>
        <source>Compression tools are ready.</source>
        <translation>Las herramientas de compresión están listas.</translation>
    </message>
    <message>
        <source>The setup didn’t finish.</source>
        <translation>La instalación no terminó.</translation>
    </message>
    <message>
        <source>Install with Package Manager</source>
        <translation>Instalar con el gestor de paquetes</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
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
        <translation>Descargando…</translation>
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
        <translation>Continuar sin las herramientas que faltan</translation>
    </message>
</context>
<context>
    <name>JobFileOperations</name>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>No se pudo crear la carpeta «%1»</translation>
    </message>
    <message>
        <source>“%1” could not be compressed, so a copy of the original took its place</source>
        <translation>«%1» no se pudo comprimir, así que una copia del original ocupó su lugar</translation>
    </message>
    <message>
        <source>“%1” did not get smaller, so the original was kept</source>
        <translation>«%1» no se hizo más pequeño, así que se conservó el original</translation>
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
        <translation>%1 se detuvo de forma inesperada</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for “%1”</source>
        <translation>No hay suficiente espacio libre en el disco para «%1»</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2</source>
        <translation>No se pudo guardar «%1»: %2</translation>
    </message>
    <message>
        <source>File format is not supported</source>
        <translation>Formato de archivo no compatible</translation>
    </message>
    <message>
        <source>Input file does not exist</source>
        <translation>El archivo de entrada no existe</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Comprimiendo</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a PDF</source>
        <translation>«%1» no se puede leer como PDF</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>El ajuste de FFmpeg es incorrecto</translation>
    </message>
    <message>
        <source>A .%1 file cannot keep transparency. Choose MOV or WebM as the output format, or turn off “Preserve transparency”.</source>
        <translation>Un archivo .%1 no puede conservar la transparencia. Elija MOV o WebM como formato de salida, o desactive «Conservar la transparencia».</translation>
    </message>
    <message>
        <source>The video could not be exported with its transparency</source>
        <translation>No se pudo exportar el vídeo con su transparencia</translation>
    </message>
    <message>
        <source>Retrying</source>
        <translation>Reintentando</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>%1 did not write the output file</source>
        <translation>%1 no escribió el archivo de salida</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2)</source>
        <translation>%1 no pudo crear el archivo de salida (código de salida %2)</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data ends before the picture does</source>
        <translation>«%1» no se puede leer como una imagen completa: sus datos terminan antes que la imagen</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data is damaged</source>
        <translation>«%1» no se puede leer como una imagen completa: sus datos están dañados</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>No se pudo crear la carpeta «%1»</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is an animation of %n frames, and compressing it would keep only the first, so the original was kept</source>
        <translation>
            <numerusform>«%1» es una animación de %n fotograma y al comprimirla solo se conservaría el primero, así que se conservó el original</numerusform>
            <numerusform>«%1» es una animación de %n fotogramas y al comprimirla solo se conservaría el primero, así que se conservó el original</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n page of “%2”</source>
        <translation>
            <numerusform>Ghostscript escribió %1 de %n página de «%2»</numerusform>
            <numerusform>Ghostscript escribió %1 de las %n páginas de «%2»</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n pages of “%2”</source>
        <translation>
            <numerusform>Ghostscript escribió %1 de %n página de «%2»</numerusform>
            <numerusform>Ghostscript escribió %1 de las %n páginas de «%2»</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” holds no picture to compress or convert</source>
        <translation>«%1» no contiene imagen que comprimir o convertir</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its bookmarks come back to themselves</source>
        <translation>«%1» no se puede leer como un PDF completo: sus marcadores vuelven en bucle sobre sí mismos</translation>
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
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Debug Log</source>
        <translation>Registro de depuración</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Loading log...</source>
        <translation>Cargando el registro…</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Vaciar el registro</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the debug log? This action cannot be undone.</source>
        <translation>¿Seguro que quiere vaciar el registro de depuración? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No log entries found.</source>
        <translation>No se encontraron entradas en el registro.</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>El archivo no es texto UTF-8 válido.</translation>
    </message>
    <message>
        <source>Error reading log file: %1</source>
        <translation>Error al leer el archivo de registro: %1</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Sin memoria suficiente</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>La lectura del archivo tardó demasiado</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>No hay pista de vídeo</translation>
    </message>
    <message>
        <source>No decoder for this video</source>
        <translation>No hay decodificador para este vídeo</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>El decodificador de vídeo no se abrió</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>No se pudo decodificar ningún fotograma</translation>
    </message>
    <message>
        <source>The frame could not be converted</source>
        <translation>No se pudo convertir el fotograma</translation>
    </message>
    <message>
        <source>No timed data in the file</source>
        <translation>El archivo no contiene datos con marcas de tiempo</translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>No hay pista de audio</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Una lista de reproducción, no un archivo multimedia</translation>
    </message>
</context>
<context>
    <name>MenuBarIconStyle</name>
    <message>
        <source>Simple</source>
        <translation>Sencillo</translation>
    </message>
    <message>
        <source>Same as taskbar</source>
        <translation>Igual que en la barra de tareas</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Main Window</source>
        <translation>Ventana principal</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Tablón de sugerencias</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Show Drop Zone</source>
        <translation>Mostrar la zona de soltar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>MetadataCopy</name>
    <message>
        <source>Unable to create image sources</source>
        <translation>No se pudieron crear los orígenes de imagen</translation>
    </message>
    <message>
        <source>Unable to create image destination</source>
        <translation>No se pudo crear el destino de imagen</translation>
    </message>
    <message>
        <source>Failed to copy image metadata</source>
        <translation>No se pudieron copiar los metadatos de la imagen</translation>
    </message>
    <message>
        <source>The output format cannot take image metadata</source>
        <translation>El formato de salida no admite metadatos de imagen</translation>
    </message>
</context>
<context>
    <name>MonitoringSettingsView</name>
    <message>
        <source>Auto-compress clipboard contents</source>
        <translation>Comprimir automáticamente el portapapeles</translation>
    </message>
    <message>
        <source>Tidalbyte watches the clipboard for images and supported files, compresses them automatically, and writes the result back to the clipboard. Uses Drop Zone compression settings.</source>
        <translation>Tidalbyte vigila el portapapeles en busca de imágenes y archivos compatibles, los comprime automáticamente y vuelve a poner el resultado en el portapapeles. Usa los ajustes de compresión de la zona de soltar.</translation>
    </message>
    <message>
        <source>Add a folder to start monitoring</source>
        <translation>Añada una carpeta para empezar a vigilarla</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Añadir carpeta</translation>
    </message>
</context>
<context>
    <name>NameFormatHelpButton</name>
    <message>
        <source>Available variables</source>
        <translation>Variables disponibles</translation>
    </message>
    <message>
        <source>Available variables:</source>
        <translation>Variables disponibles:</translation>
    </message>
    <message>
        <source>{timestamp} - Current unix timestamp</source>
        <translation>{timestamp} – marca de tiempo Unix actual</translation>
    </message>
    <message>
        <source>{datetime} - Current date and time in &quot;yyyy-MM-dd&apos;T&apos;HHmmss&quot; format</source>
        <translation>{datetime} – fecha y hora actuales con el formato «yyyy-MM-dd&apos;T&apos;HHmmss»</translation>
    </message>
    <message>
        <source>{date} - Current date in &quot;yyyy-MM-dd&quot; format</source>
        <translation>{date} – fecha actual con el formato «yyyy-MM-dd»</translation>
    </message>
    <message>
        <source>{time} - Current time in &quot;HHmmss&quot; format</source>
        <translation>{time} – hora actual con el formato «HHmmss»</translation>
    </message>
    <message>
        <source>{quality} - Quality of the output file</source>
        <translation>{quality} – calidad del archivo de salida</translation>
    </message>
    <message>
        <source>{resolution} - Resolution of the output file</source>
        <translation>{resolution} – resolución del archivo de salida</translation>
    </message>
</context>
<context>
    <name>NewFeedbackView</name>
    <message>
        <source>New Feedback</source>
        <translation>Nueva sugerencia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Describe your feedback</source>
        <translation>Describa su sugerencia</translation>
    </message>
    <message>
        <source>Tell us what feature you&apos;d like to see in the app. Be as detailed as possible.</source>
        <translation>Cuéntenos qué función le gustaría ver en la aplicación. Sea lo más detallado posible.</translation>
    </message>
    <message>
        <source>Example: I&apos;d like to batch compress images and videos together...</source>
        <translation>Ejemplo: me gustaría comprimir imágenes y vídeos a la vez…</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Enviar sugerencia</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Failed to submit request. Please try again.
</source>
        <translation>No se pudo enviar la solicitud. Inténtelo de nuevo.
</translation>
    </message>
    <message>
        <source>Request Submitted!</source>
        <translation>¡Solicitud enviada!</translation>
    </message>
    <message>
        <source>Thank you for your feedback! Your feature request has been submitted and will be reviewed.</source>
        <translation>¡Gracias por su sugerencia! Su solicitud se ha enviado y se revisará.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words (%1/%2)</source>
        <translation>
            <numerusform>Escriba al menos %n palabra (%1/%2)</numerusform>
            <numerusform>Escriba al menos %n palabras (%1/%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words</source>
        <translation>
            <numerusform>Escriba al menos %n palabra</numerusform>
            <numerusform>Escriba al menos %n palabras</numerusform>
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
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacto</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Amplio</translation>
    </message>
</context>
<context>
    <name>NotchView</name>
    <message numerus="yes">
        <source> file</source>
        <extracomment>Follows the number of files in the heads-up window, as in &quot;3 files&quot;.</extracomment>
        <translation>
            <numerusform> archivo</numerusform>
            <numerusform> archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> files</source>
        <translation>
            <numerusform> archivo</numerusform>
            <numerusform> archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>Renombrando con IA…</translation>
    </message>
    <message>
        <source>Compression progress</source>
        <translation>Progreso de la compresión</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>AI renaming</source>
        <translation>Renombrado con IA</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>No files saved</source>
        <translation>No se guardó ningún archivo</translation>
    </message>
    <message>
        <source>Could not compress %1</source>
        <translation>No se pudo comprimir %1</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <extracomment>Beside the failure mark of the heads-up window&apos;s result, as in &quot;2/5 files … 1 failed&quot;.</extracomment>
        <translation>
            <numerusform>%n fallido</numerusform>
            <numerusform>%n fallidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Original kept: %1</source>
        <translation>Original conservado: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n original conservado</numerusform>
            <numerusform>%n originales conservados</numerusform>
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
        <translation>Reintentando con una calidad menor: %1</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Guardado como %1</translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n original conservado</numerusform>
            <numerusform>%n originales conservados</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folder</source>
        <translation>
            <numerusform>Guardado en %1 y en %n carpeta más</numerusform>
            <numerusform>Guardado en %1 y en %n carpetas más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folders</source>
        <translation>
            <numerusform>Guardado en %1 y en %n carpeta más</numerusform>
            <numerusform>Guardado en %1 y en %n carpetas más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OllamaRenamingProvider</name>
    <message>
        <source>Invalid Ollama URL</source>
        <translation>Dirección de Ollama no válida</translation>
    </message>
    <message>
        <source>Can&apos;t reach Ollama at %1. Is it running?</source>
        <translation>No se puede conectar con Ollama en %1. ¿Está en ejecución?</translation>
    </message>
    <message>
        <source>Model &quot;%1&quot; not found. Try: ollama pull %1</source>
        <translation>No se encontró el modelo «%1». Pruebe: ollama pull %1</translation>
    </message>
    <message>
        <source>Ollama error (HTTP %1): %2</source>
        <translation>Error de Ollama (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Failed to parse Ollama response</source>
        <translation>No se pudo interpretar la respuesta de Ollama</translation>
    </message>
    <message>
        <source>Empty response from Ollama</source>
        <translation>Respuesta vacía de Ollama</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>OnDropBehavior</name>
    <message>
        <source>Replace current files</source>
        <translation>Reemplazar los archivos actuales</translation>
    </message>
    <message>
        <source>Append new files</source>
        <translation>Añadir los archivos nuevos</translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Drop Zone</source>
        <translation>Zona de soltar</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preajustes</translation>
    </message>
    <message>
        <source>Save settings you like and reuse them in one click.</source>
        <translation>Guarde los ajustes que le gusten y reutilícelos con un clic.</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Vigilancia de carpetas</translation>
    </message>
    <message>
        <source>Auto-compress anything added to a folder.</source>
        <translation>Comprima automáticamente todo lo que llegue a una carpeta.</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Portapapeles</translation>
    </message>
    <message>
        <source>Copy a file or screenshot, paste it smaller.</source>
        <translation>Copie un archivo o una captura de pantalla y péguelo más ligero.</translation>
    </message>
    <message>
        <source>Video to GIF</source>
        <translation>Vídeo a GIF</translation>
    </message>
    <message>
        <source>Turn any clip into a lightweight GIF.</source>
        <translation>Convierta cualquier clip en un GIF ligero.</translation>
    </message>
    <message>
        <source>Drag files to the top of the screen to compress them without opening the app.</source>
        <translation>Arrastre archivos al borde superior de la pantalla para comprimirlos sin abrir la aplicación.</translation>
    </message>
</context>
<context>
    <name>OnboardingStep</name>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>then</source>
        <extracomment>Read aloud for the arrow between two steps of the first start.</extracomment>
        <translation>después</translation>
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
        <translation>Salida</translation>
    </message>
    <message>
        <source>≈ 1,000 images</source>
        <translation>≈ 1000 imágenes</translation>
    </message>
    <message>
        <source>Input and output are OpenAI&apos;s standard rates per 1M tokens. Image estimates assume a 512px image, the naming prompt, and a short reply, so actual cost varies.</source>
        <translation>Entrada y salida son las tarifas estándar de OpenAI por millón de tokens. La estimación supone una imagen de 512 px, la instrucción de nombrado y una respuesta breve, así que el coste real varía.</translation>
    </message>
    <message>
        <source>OpenAI pricing</source>
        <translation>Precios de OpenAI</translation>
    </message>
</context>
<context>
    <name>OpenAIRenamingProvider</name>
    <message>
        <source>Invalid API URL</source>
        <translation>Dirección de API no válida</translation>
    </message>
    <message>
        <source>Network error — check your connection</source>
        <translation>Error de red: compruebe su conexión</translation>
    </message>
    <message>
        <source>Rate limit exceeded</source>
        <translation>Se superó el límite de solicitudes</translation>
    </message>
    <message>
        <source>Invalid API key</source>
        <translation>Clave de API no válida</translation>
    </message>
    <message>
        <source>API error (HTTP %1): %2</source>
        <translation>Error de la API (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Failed to parse API response</source>
        <translation>No se pudo interpretar la respuesta de la API</translation>
    </message>
    <message>
        <source>Empty response from API</source>
        <translation>Respuesta vacía de la API</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>OptionsFormView</name>
    <message>
        <source>💛 Enjoy the app? Please review us on Product Hunt ↗</source>
        <translation>💛 ¿Le gusta la aplicación? Valórenos en Product Hunt ↗</translation>
    </message>
    <message>
        <source>Open documentation</source>
        <translation>Abrir la documentación</translation>
    </message>
    <message>
        <source>Setup PDF compression</source>
        <translation>Configurar la compresión de PDF</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Subcarpeta</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>Mirror folder</source>
        <translation>Carpeta espejo</translation>
    </message>
</context>
<context>
    <name>OutputFolderChecks</name>
    <message>
        <source>Choose where to create the mirrored folder</source>
        <translation>Elija dónde crear la carpeta espejo</translation>
    </message>
    <message>
        <source>Choose a different destination</source>
        <translation>Elegir otro destino</translation>
    </message>
    <message>
        <source>The mirrored folder can&apos;t be created inside the folder being compressed. Choose a destination outside it.</source>
        <translation>La carpeta espejo no puede crearse dentro de la carpeta que se comprime. Elija un destino fuera de ella.</translation>
    </message>
    <message>
        <source>Invalid folder name</source>
        <translation>Nombre de carpeta no válido</translation>
    </message>
    <message>
        <source>The folder name can&apos;t contain &quot;/&quot; or be &quot;..&quot;.</source>
        <translation>El nombre de la carpeta no puede contener «/» ni ser «..».</translation>
    </message>
</context>
<context>
    <name>OutputRow</name>
    <message>
        <source>Original kept</source>
        <translation>Original conservado</translation>
    </message>
    <message>
        <source>Reduced</source>
        <extracomment>Before the bytes saved, as in &quot;Reduced 1.2 MB&quot;.</extracomment>
        <translation>Ahorrado</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>Renombrando con IA…</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>No se alcanzó el tamaño objetivo</translation>
    </message>
</context>
<context>
    <name>OutputSectionView</name>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nombre de la carpeta</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Change folder</source>
        <translation>Cambiar la carpeta</translation>
    </message>
    <message>
        <source>Remove input files</source>
        <translation>Eliminar los archivos de entrada</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Eliminar el archivo de entrada</translation>
    </message>
    <message>
        <source>Sleep when finished</source>
        <translation>Suspender al terminar</translation>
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
        <translation>Copiar los archivos de salida</translation>
    </message>
    <message>
        <source>Output files</source>
        <translation>Archivos de salida</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>No se alcanzó el tamaño objetivo</translation>
    </message>
    <message>
        <source>Time taken</source>
        <translation>Tiempo empleado</translation>
    </message>
    <message>
        <source>Output files (%1)</source>
        <translation>Archivos de salida (%1)</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Archivo de salida</translation>
    </message>
    <message>
        <source>Input is already well-optimized, so the original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>La entrada ya está bien optimizada, así que se conservó el original. Pruebe con menor calidad o resolución para un archivo más pequeño.</translation>
    </message>
    <message>
        <source>Input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>La entrada ya está bien optimizada. Pruebe con menor calidad o resolución para una salida más pequeña.</translation>
    </message>
    <message>
        <source>Size reduced</source>
        <translation>Tamaño ahorrado</translation>
    </message>
    <message>
        <source>Total size reduced</source>
        <translation>Tamaño total ahorrado</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>¡Copiado!</translation>
    </message>
    <message>
        <source>Cancelled: the file was not processed</source>
        <translation>Cancelado: el archivo no se procesó</translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized, so its original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>
            <numerusform>%n entrada ya está bien optimizada, así que se conservó su original. Pruebe con menor calidad o resolución para un archivo más pequeño.</numerusform>
            <numerusform>%n entradas ya están bien optimizadas, así que se conservaron sus originales. Pruebe con menor calidad o resolución para archivos más pequeños.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized, so their originals were kept. Try lower quality or resolution for smaller files.</source>
        <translation>
            <numerusform>%n entrada ya está bien optimizada, así que se conservó su original. Pruebe con menor calidad o resolución para un archivo más pequeño.</numerusform>
            <numerusform>%n entradas ya están bien optimizadas, así que se conservaron sus originales. Pruebe con menor calidad o resolución para archivos más pequeños.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n entrada ya está bien optimizada. Pruebe con menor calidad o resolución para una salida más pequeña.</numerusform>
            <numerusform>%n entradas ya están bien optimizadas. Pruebe con menor calidad o resolución para una salida más pequeña.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n entrada ya está bien optimizada. Pruebe con menor calidad o resolución para una salida más pequeña.</numerusform>
            <numerusform>%n entradas ya están bien optimizadas. Pruebe con menor calidad o resolución para una salida más pequeña.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n of %1 files were not processed</source>
        <translation>
            <numerusform>Cancelado: %n de %1 archivos no se procesó</numerusform>
            <numerusform>Cancelado: %n de %1 archivos no se procesaron</numerusform>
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
        <translation>Ruta de Ghostscript</translation>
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
        <translation>Ghostscript está instalado</translation>
    </message>
    <message>
        <source>Ghostscript path is not set. Please install Ghostscript and set the path in order to compress PDF files.</source>
        <translation>La ruta de Ghostscript no está establecida. Instale Ghostscript y establezca la ruta para comprimir archivos PDF.</translation>
    </message>
    <message>
        <source>Read the docs</source>
        <translation>Leer la documentación</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Usar %1</translation>
    </message>
    <message>
        <source>Install Ghostscript via Homebrew</source>
        <translation>Instalar Ghostscript con Homebrew</translation>
    </message>
    <message>
        <source>Ghostscript is being installed</source>
        <translation>Ghostscript se está instalando</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer&lt;/b&gt;: Tidalbyte does not own or distribute Ghostscript (%1). Ghostscript is installed separately on your device. Tidalbyte only uses Ghostscript to compress PDF files.</source>
        <translation>&lt;b&gt;Aviso&lt;/b&gt;: Tidalbyte no es propietario de Ghostscript ni lo distribuye (%1). Ghostscript se instala por separado en su dispositivo. Tidalbyte solo usa Ghostscript para comprimir archivos PDF.</translation>
    </message>
    <message>
        <source>Install it from your distribution: %1</source>
        <translation>Instálelo desde su distribución: %1</translation>
    </message>
</context>
<context>
    <name>PDFDrawingCheck</name>
    <message>
        <source>Page %1 of the compressed “%2” could not be drawn to be compared with the original, so the original was kept</source>
        <translation>No se pudo dibujar la página %1 del «%2» comprimido para compararla con el original, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how page %2 looks, so the original was kept</source>
        <translation>Al comprimir «%1» cambiaría el aspecto de la página %2, así que se conservó el original</translation>
    </message>
</context>
<context>
    <name>PDFQuality</name>
    <message>
        <source>Best</source>
        <translation>Máxima</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Equilibrada</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
</context>
<context>
    <name>PDFStructureCheck</name>
    <message>
        <source>“%1” needs a password to be opened, so it cannot be compressed</source>
        <translation>«%1» necesita una contraseña para abrirse, así que no se puede comprimir</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: the file ends before its structure does</source>
        <translation>«%1» no se puede leer como un PDF completo: el archivo termina antes que su estructura</translation>
    </message>
    <message>
        <source>“%1” is a PDF/A document, and compressing it would make it a plain PDF, so the original was kept</source>
        <translation>«%1» es un documento PDF/A y al comprimirlo pasaría a ser un PDF normal, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its form fields, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus campos de formulario, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its bookmarks, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus marcadores, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its links, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus enlaces, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose text of page %2 that search and copy find, so the original was kept</source>
        <translation>Al comprimir «%1» se perdería texto de la página %2 que la búsqueda y la copia encuentran, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lift its restrictions on printing, copying or changing it, so the original was kept</source>
        <translation>Al comprimir «%1» se quitarían sus restricciones de impresión, copia o modificación, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its attached files, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus archivos adjuntos, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its annotations (%2), so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus anotaciones (%2), así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its layers, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus capas, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the named places that links into it use, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían los destinos con nombre que usan los enlaces a él, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the tags that screen readers follow, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían las etiquetas que siguen los lectores de pantalla, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would change its title, so the original was kept</source>
        <translation>Al comprimir «%1» cambiaría su título, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose what its links do (%2), so the original was kept</source>
        <translation>Al comprimir «%1» se perdería lo que hacen sus enlaces (%2), así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its page transitions, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus transiciones de página, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how it opens (%2), so the original was kept</source>
        <translation>Al comprimir «%1» cambiaría la forma en que se abre (%2), así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the language it states, which screen readers use, so the original was kept</source>
        <translation>Al comprimir «%1» se perdería el idioma que indica, que usan los lectores de pantalla, así que se conservó el original</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its document scripts, so the original was kept</source>
        <translation>Al comprimir «%1» se perderían sus scripts de documento, así que se conservó el original</translation>
    </message>
    <message>
        <source>pdftotext (poppler-utils) is not installed, so the text of “%1” that search and copy find could not be compared with a compressed file, and the original was kept</source>
        <translation>pdftotext (poppler-utils) no está instalado, así que el texto de «%1» que la búsqueda y la copia encuentran no se pudo comparar con un archivo comprimido, y se conservó el original</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find took too long to read to be compared with the compressed file, so the original was kept</source>
        <translation>El texto de «%1» que la búsqueda y la copia encuentran tardó demasiado en leerse para compararlo con el archivo comprimido, así que se conservó el original</translation>
    </message>
    <message>
        <source>going to page %1</source>
        <translation>ir a la página %1</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its page tree names pages the file does not hold</source>
        <translation>«%1» no se puede leer como un PDF completo: su árbol de páginas nombra páginas que el archivo no contiene</translation>
    </message>
    <message>
        <source>“%1” could not be read whole, so what compressing it would lose could not be checked, and the original was kept</source>
        <translation>«%1» no se pudo leer entero, así que no se pudo comprobar qué se perdería al comprimirlo, y se conservó el original</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find could not be read to be compared with the compressed file, so the original was kept</source>
        <translation>El texto de «%1» que la búsqueda y la copia encuentran no se pudo leer para compararlo con el archivo comprimido, así que se conservó el original</translation>
    </message>
</context>
<context>
    <name>PdfOptionsView</name>
    <message>
        <source>PDF quality</source>
        <translation>Calidad del PDF</translation>
    </message>
</context>
<context>
    <name>PdfPages</name>
    <message>
        <source>“%1” could not be found</source>
        <translation>No se encontró «%1»</translation>
    </message>
    <message>
        <source>“%1” is protected by a password</source>
        <translation>«%1» está protegido con contraseña</translation>
    </message>
    <message>
        <source>“%1” is not a readable PDF document</source>
        <translation>«%1» no es un documento PDF legible</translation>
    </message>
    <message>
        <source>“%1” has no page %2</source>
        <translation>«%1» no tiene la página %2</translation>
    </message>
    <message>
        <source>Cannot draw page %1 of “%2”</source>
        <translation>No se puede dibujar la página %1 de «%2»</translation>
    </message>
</context>
<context>
    <name>PdfPagesView</name>
    <message>
        <source>This PDF cannot be shown</source>
        <translation>Este PDF no se puede mostrar</translation>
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
        <translation>Cargando…</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsButton</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Ajustes propios de este archivo</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsPopover</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Ajustes propios de este archivo</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Calidad del PDF</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Calidad del EPUB</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>No compatible</translation>
    </message>
    <message>
        <source>Reset to global settings</source>
        <translation>Volver a los ajustes generales</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Calidad del GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensiones del GIF</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolución de vídeo</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Conservar la transparencia</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Quitar el audio</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Calidad de imagen</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamaño de imagen</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato de imagen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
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
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Tamaño de archivo objetivo</translation>
    </message>
</context>
<context>
    <name>PresetEditorSheet</name>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valor no válido</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Escriba un nombre para este preajuste.</translation>
    </message>
    <message>
        <source>Edit Preset</source>
        <translation>Editar preajuste</translation>
    </message>
</context>
<context>
    <name>PresetEditorView</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Calidad de imagen</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato de imagen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamaño de imagen</translation>
    </message>
    <message>
        <source>Size value</source>
        <translation>Valor de tamaño</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolución de vídeo</translation>
    </message>
    <message>
        <source>Resolution value</source>
        <translation>Valor de resolución</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Quitar el audio</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>GIF quality</source>
        <translation>Calidad del GIF</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Dimensiones</translation>
    </message>
    <message>
        <source>GIF dimension</source>
        <translation>Dimensiones del GIF</translation>
    </message>
    <message>
        <source>Dimension value</source>
        <translation>Valor de dimensiones</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Calidad del PDF</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Calidad del EPUB</translation>
    </message>
</context>
<context>
    <name>PresetPickerView</name>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save current settings as preset</source>
        <translation>Guardar los ajustes actuales como preajuste</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Incluidos</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Mis preajustes</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Guardar preajuste</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Escriba un nombre para este preajuste.</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Nombre del preajuste</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Type a name to save the preset.</source>
        <translation>Escriba un nombre para guardar el preajuste.</translation>
    </message>
</context>
<context>
    <name>PresetSettingsView</name>
    <message>
        <source>Built-in Presets</source>
        <translation>Preajustes incluidos</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Mis preajustes</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>No saved presets yet. Use the Save button next to the Preset picker to save your current settings.</source>
        <translation>Aún no hay preajustes guardados. Use el botón Guardar junto al selector de preajustes para guardar sus ajustes actuales.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>¿Seguro que quiere eliminar «%1»?</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Eliminar preajuste</translation>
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
        <translation>No se puede cargar el archivo</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Stopped by the user</source>
        <translation>Detenido por el usuario</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s and was stopped</source>
        <translation>%1 no terminó en %2 s y se detuvo</translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minute and was stopped.</source>
        <translation>
            <numerusform>%1 no avanzó durante %n minuto y se detuvo.</numerusform>
            <numerusform>%1 no avanzó durante %n minutos y se detuvo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minutes and was stopped.</source>
        <translation>
            <numerusform>%1 no avanzó durante %n minuto y se detuvo.</numerusform>
            <numerusform>%1 no avanzó durante %n minutos y se detuvo.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s and was stopped.</source>
        <translation>%1 no avanzó durante %2 s y se detuvo.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 MB of memory and was stopped.</source>
        <translation>%1 necesitó más de %2 MB de memoria y se detuvo.</translation>
    </message>
</context>
<context>
    <name>ProgressParser</name>
    <message>
        <source>Compressing</source>
        <translation>Comprimiendo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is available</source>
        <translation>Tidalbyte %1 está disponible</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Tiene la versión %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Abrir la página de descarga</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>No se pudo buscar actualizaciones</translation>
    </message>
    <message>
        <source>You&apos;re up to date!</source>
        <translation>¡Está al día!</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is the newest version.</source>
        <translation>Tidalbyte %1 es la versión más reciente.</translation>
    </message>
</context>
<context>
    <name>ReaderProcess</name>
    <message>
        <source>the reader did not start</source>
        <translation>el lector no se inició</translation>
    </message>
</context>
<context>
    <name>ReaderStop</name>
    <message numerus="yes">
        <source>“%1” could not be read: its reader was still busy after %n seconds.</source>
        <translation>
            <numerusform>No se pudo leer «%1»: su lector seguía ocupado después de %n segundo.</numerusform>
            <numerusform>No se pudo leer «%1»: su lector seguía ocupado después de %n segundos.</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” needs more memory than %2 MB to open.</source>
        <translation>«%1» necesita más de %2 MB de memoria para abrirse.</translation>
    </message>
    <message>
        <source>Reading “%1” was stopped.</source>
        <translation>Se detuvo la lectura de «%1».</translation>
    </message>
    <message>
        <source>“%1” could not be read: its reader stopped.</source>
        <translation>No se pudo leer «%1»: su lector se detuvo.</translation>
    </message>
</context>
<context>
    <name>RelativeTimeText</name>
    <message>
        <source>in %1</source>
        <translation>en %1</translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>hace %1</translation>
    </message>
    <message numerus="yes">
        <source>%n yr.</source>
        <translation>
            <numerusform>%n año</numerusform>
            <numerusform>%n años</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mo.</source>
        <translation>
            <numerusform>%n mes</numerusform>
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
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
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
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Aceptada</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Rechazada</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecha</translation>
    </message>
    <message>
        <source>Testflight</source>
        <translation>Testflight</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>En curso</translation>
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
        <translation>Mostrar las salidas en el gestor de archivos</translation>
    </message>
</context>
<context>
    <name>RunControlsView</name>
    <message>
        <source>Cancel all</source>
        <translation>Cancelar todo</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Pause after current file</source>
        <translation>Pausar tras el archivo actual</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Comprimir</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Comprimiendo</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>Pausing after current file...</source>
        <translation>Pausando tras el archivo actual…</translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n file)</source>
        <translation>
            <numerusform>Reanudar (%n archivo)</numerusform>
            <numerusform>Reanudar (%n archivos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n files)</source>
        <translation>
            <numerusform>Reanudar (%n archivo)</numerusform>
            <numerusform>Reanudar (%n archivos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files</source>
        <comment>the file being compressed of all</comment>
        <translation>
            <numerusform>%1/%n archivo</numerusform>
            <numerusform>%1/%n archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFailuresView</name>
    <message>
        <source>The file failed</source>
        <translation>El archivo falló</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… y %n más</numerusform>
            <numerusform>… y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Detalles de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files failed</source>
        <translation>
            <numerusform>Falló %n de %1 archivos</numerusform>
            <numerusform>Fallaron %n de %1 archivos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFeedback</name>
    <message>
        <source>Compression finished 🎉</source>
        <translation>Compresión terminada 🎉</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>This EPUB is copy-protected</source>
        <translation>Este EPUB está protegido contra copia</translation>
    </message>
    <message>
        <source>

Use a DRM-free EPUB instead — for example a book you exported yourself, or one sold without copy protection.</source>
        <translation>

Use un EPUB sin DRM, por ejemplo un libro que haya exportado usted o uno vendido sin protección anticopia.</translation>
    </message>
    <message>
        <source>Compression failed</source>
        <translation>Falló la compresión</translation>
    </message>
    <message>
        <source>

Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>

Se necesita Ghostscript para comprimir PDF. Si aún no lo ha configurado, consulte nuestra guía.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Abrir la guía</translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n archivo guardado en %1. Haga clic para abrirlo en el gestor de archivos</numerusform>
            <numerusform>%n archivos guardados en %1. Haga clic para abrirlos en el gestor de archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n archivo guardado en %1. Haga clic para abrirlo en el gestor de archivos</numerusform>
            <numerusform>%n archivos guardados en %1. Haga clic para abrirlos en el gestor de archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file could not be compressed</source>
        <translation>
            <numerusform>No se pudo comprimir %n archivo</numerusform>
            <numerusform>No se pudieron comprimir %n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be compressed</source>
        <translation>
            <numerusform>No se pudo comprimir %n archivo</numerusform>
            <numerusform>No se pudieron comprimir %n archivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1</source>
        <translation>
            <numerusform>%n archivo guardado en %1</numerusform>
            <numerusform>%n archivos guardados en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1</source>
        <translation>
            <numerusform>%n archivo guardado en %1</numerusform>
            <numerusform>%n archivos guardados en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n original conservado</numerusform>
            <numerusform>%n originales conservados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n original conservado</numerusform>
            <numerusform>%n originales conservados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n falló</numerusform>
            <numerusform>%n fallaron</numerusform>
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
        <translation>%1. Haga clic para abrirlos en el gestor de archivos</translation>
    </message>
    <message>
        <source>No file got smaller</source>
        <translation>Ningún archivo se hizo más pequeño</translation>
    </message>
</context>
<context>
    <name>RunSummaryView</name>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 ahorrados</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>en %1</translation>
    </message>
    <message>
        <source>  (original kept)</source>
        <translation>  (original conservado)</translation>
    </message>
</context>
<context>
    <name>SVGProcessor</name>
    <message>
        <source>Failed to initialize SVG</source>
        <translation>No se pudo preparar el SVG</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>SVG cannot be converted to %1</source>
        <translation>El SVG no se puede convertir a %1</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>No se puede dibujar «%1» a %2 × %3 píxeles</translation>
    </message>
    <message>
        <source>Cannot encode “%1” as JPEG</source>
        <translation>No se puede codificar «%1» como JPEG</translation>
    </message>
    <message>
        <source>Failed to initialize PNG</source>
        <translation>No se pudo preparar el PNG</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preajustes</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>File Management</source>
        <translation>Gestión de archivos</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Vigilancia de carpetas</translation>
    </message>
    <message>
        <source>Drop Zone</source>
        <translation>Zona de soltar</translation>
    </message>
    <message>
        <source>PDF Compression</source>
        <translation>Compresión de PDF</translation>
    </message>
    <message>
        <source>AI Renaming</source>
        <translation>Renombrado con IA</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>SettingsV2View</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Keyboard shortcut</source>
        <translation>Atajo de teclado</translation>
    </message>
</context>
<context>
    <name>SingleFilePreviewView</name>
    <message>
        <source>Loading…</source>
        <translation>Cargando…</translation>
    </message>
</context>
<context>
    <name>SleepCountdown</name>
    <message>
        <source>Putting computer to sleep</source>
        <translation>Suspendiendo el equipo</translation>
    </message>
    <message>
        <source>Sleep Now</source>
        <translation>Suspender ahora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message numerus="yes">
        <source>Your computer will go to sleep in %n seconds.</source>
        <translation>
            <numerusform>Su equipo se suspenderá en %n segundo.</numerusform>
            <numerusform>Su equipo se suspenderá en %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SoundArguments</name>
    <message>
        <source>“%1” has sound of %2 channels, more than the output’s sound format (%3) holds: it was left as it is rather than mixing its channels together</source>
        <translation>«%1» tiene sonido de %2 canales, más de los que admite el formato de sonido de salida (%3): se dejó como estaba en lugar de mezclar sus canales</translation>
    </message>
    <message>
        <source>“%1” has sound in the layout %2, whose speakers the output’s sound format (%3) has no places for: it was left as it is rather than playing its channels from other speakers</source>
        <translation>«%1» tiene sonido con la disposición %2, cuyos altavoces no tienen lugar en el formato de sonido de salida (%3): se dejó como estaba en lugar de reproducir sus canales por otros altavoces</translation>
    </message>
</context>
<context>
    <name>StartView</name>
    <message>
        <source>Welcome to</source>
        <translation>Bienvenido a</translation>
    </message>
    <message>
        <source>Make videos, images, GIFs, and PDFs smaller.</source>
        <translation>Haga más pequeños sus vídeos, imágenes, GIF y PDF.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Restart to apply language?</source>
        <translation>¿Reiniciar para aplicar el idioma?</translation>
    </message>
    <message>
        <source>Restart Tidalbyte to use the new language.</source>
        <translation>Reinicie Tidalbyte para usar el nuevo idioma.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
</context>
<context>
    <name>SubfolderProcessing</name>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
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
        <translation>«%1» no es un documento SVG legible</translation>
    </message>
    <message>
        <source>“%1” has no drawing size</source>
        <translation>«%1» no tiene tamaño de dibujo</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>No se puede dibujar «%1» a %2 × %3 píxeles</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: out of memory</source>
        <translation>No se puede dibujar «%1»: sin memoria suficiente</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: %2</source>
        <translation>No se puede dibujar «%1»: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>“%1” is too large to open (more than %2 MB of SVG text)</source>
        <translation>«%1» es demasiado grande para abrirse (más de %2 MB de texto SVG)</translation>
    </message>
    <message>
        <source>“%1” is too large to open (not enough memory to read it)</source>
        <translation>«%1» es demasiado grande para abrirse (no hay memoria suficiente para leerlo)</translation>
    </message>
</context>
<context>
    <name>TIFFProcessor</name>
    <message>
        <source>Failed to initialize TIFF</source>
        <translation>No se pudo preparar el TIFF</translation>
    </message>
    <message>
        <source>Failed to initialize TIFF: </source>
        <translation>No se pudo preparar el TIFF: </translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Remove tag</source>
        <translation>Quitar la etiqueta</translation>
    </message>
</context>
<context>
    <name>TargetSizeRow</name>
    <message>
        <source>Unit</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Tamaño de archivo objetivo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
</context>
<context>
    <name>TargetVideoFPS</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
    </message>
</context>
<context>
    <name>TiffWriter</name>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>no image</source>
        <translation>no hay imagen</translation>
    </message>
    <message>
        <source>cannot create the file</source>
        <translation>no se puede crear el archivo</translation>
    </message>
    <message>
        <source>the data could not be written</source>
        <translation>no se pudieron escribir los datos</translation>
    </message>
</context>
<context>
    <name>ToolPaths</name>
    <message>
        <source>gifski is not installed, and GIF output needs it. Choose Help ▸ Install Missing Tools to download it.</source>
        <translation>gifski no está instalado y la salida GIF lo necesita. Elija Ayuda ▸ Instalar herramientas que faltan para descargarlo.</translation>
    </message>
    <message>
        <source>pngquant is not installed, and PNG compression needs it. Install it with: %1</source>
        <translation>pngquant no está instalado y la compresión de PNG lo necesita. Instálelo con: %1</translation>
    </message>
    <message>
        <source>Ghostscript is not installed, and PDF compression needs it. Install it with: %1</source>
        <translation>Ghostscript no está instalado y la compresión de PDF lo necesita. Instálelo con: %1</translation>
    </message>
    <message>
        <source>FFmpeg is not installed, and this conversion needs it. Install it with: %1</source>
        <translation>FFmpeg no está instalado y esta conversión lo necesita. Instálelo con: %1</translation>
    </message>
</context>
<context>
    <name>ToolProcess</name>
    <message>
        <source>The GIF encoder did not keep every frame</source>
        <translation>El codificador de GIF no conservó todos los fotogramas</translation>
    </message>
    <message>
        <source>The frames of the GIF could not be read</source>
        <translation>No se pudieron leer los fotogramas del GIF</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The file does not exist</source>
        <translation>El archivo no existe</translation>
    </message>
    <message>
        <source>The Trash cannot take this file</source>
        <translation>La papelera no puede aceptar este archivo</translation>
    </message>
    <message>
        <source>The file is still in its place</source>
        <translation>El archivo sigue en su sitio</translation>
    </message>
    <message>
        <source>The Trash cannot take this file: %1</source>
        <translation>La papelera no puede aceptar este archivo: %1</translation>
    </message>
    <message>
        <source>The file is on another file system than the Trash</source>
        <translation>El archivo está en un sistema de archivos distinto del de la papelera</translation>
    </message>
    <message>
        <source>The Trash has no free name for this file</source>
        <translation>La papelera no tiene un nombre libre para este archivo</translation>
    </message>
</context>
<context>
    <name>TrimBar</name>
    <message>
        <source>Trim</source>
        <translation>Recortar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Trim video</source>
        <translation>Recortar el vídeo</translation>
    </message>
</context>
<context>
    <name>UpdateDependenciesView</name>
    <message>
        <source>Not Now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Continuar sin las herramientas que faltan</translation>
    </message>
</context>
<context>
    <name>UpdateFeedReader</name>
    <message>
        <source>The update feed is not readable.</source>
        <translation>No se puede leer la fuente de actualizaciones.</translation>
    </message>
    <message>
        <source>An update check is already running.</source>
        <translation>Ya se está buscando una actualización.</translation>
    </message>
    <message>
        <source>The update feed did not answer in time.</source>
        <translation>La fuente de actualizaciones no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The update feed is larger than any feed can be.</source>
        <translation>La fuente de actualizaciones es más grande de lo que puede ser una fuente.</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsV2View</name>
    <message>
        <source>Automatically check for updates</source>
        <translation>Buscar actualizaciones automáticamente</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Versión actual: %1</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Tidalbyte only tells you about a new version; you download it yourself from the page it names.</source>
        <translation>Tidalbyte solo le avisa de una nueva versión; usted la descarga desde la página indicada.</translation>
    </message>
</context>
<context>
    <name>UpvoteButton</name>
    <message>
        <source>Remove your upvote</source>
        <translation>Quitar su voto</translation>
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
        <translation>Acerca de Tidalbyte</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Historial de compresión</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Tablón de sugerencias</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>📘 Documentation</source>
        <translation>📘 Documentación</translation>
    </message>
    <message>
        <source>📝 Changelog</source>
        <translation>📝 Registro de cambios</translation>
    </message>
    <message>
        <source>📨 Submit Feedback</source>
        <translation>📨 Enviar sugerencia</translation>
    </message>
    <message>
        <source>💬 Join Telegram community</source>
        <translation>💬 Unirse a la comunidad de Telegram</translation>
    </message>
    <message>
        <source>💌 Email </source>
        <translation>💌 Correo </translation>
    </message>
    <message>
        <source>Debug Log…</source>
        <translation>Registro de depuración…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>© 2026 The Tidalbyte developers. All rights reserved.</source>
        <translation>© 2026 Los desarrolladores de Tidalbyte. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Install Missing Tools…</source>
        <translation>Instalar herramientas que faltan…</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: %1</source>
        <translation>No se tomó la imagen pegada: %1</translation>
    </message>
    <message>
        <source>it could not be read as a picture</source>
        <translation>no se pudo leer como imagen</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: it could not be saved as a file</source>
        <translation>No se tomó la imagen pegada: no se pudo guardar como archivo</translation>
    </message>
</context>
<context>
    <name>VideoDecoder::State</name>
    <message>
        <source>Not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Una lista de reproducción, no un archivo multimedia</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Sin memoria suficiente</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>No se pudo decodificar ningún fotograma</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>No hay pista de vídeo</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>El decodificador de vídeo no se abrió</translation>
    </message>
</context>
<context>
    <name>VideoDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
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
        <translation>Anchura máxima</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Altura máxima</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Lado largo máximo</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Lado corto máximo</translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Igual que la entrada</translation>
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
        <translation>MP3 (audio)</translation>
    </message>
</context>
<context>
    <name>VideoOptionsView</name>
    <message>
        <source>Output format</source>
        <translation>Formato de salida</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolución de vídeo</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>El valor debe ser un número entero positivo</translation>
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
        <translation>Calidad del GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensiones del GIF</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Conservar la transparencia</translation>
    </message>
    <message>
        <source>Checking audio track...</source>
        <translation>Comprobando la pista de audio…</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Quitar el audio</translation>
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
        <translation>Posición</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>This video cannot be shown</source>
        <translation>Este vídeo no se puede mostrar</translation>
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
        <translation>Buena</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Aceptable</translation>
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
        <translation>Tamaño de archivo</translation>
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
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Video and image</source>
        <translation>Vídeo e imagen</translation>
    </message>
</context>
<context>
    <name>WatchSettingCell</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Tipo de archivo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Calidad de vídeo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Resolución de vídeo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Formato de vídeo</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Quitar el audio</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Calidad de imagen</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Formato de imagen</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamaño de imagen</translation>
    </message>
    <message>
        <source>Image size value</source>
        <translation>Valor del tamaño de imagen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Incluir subcarpetas</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profundidad máxima</translation>
    </message>
    <message>
        <source>Wait for file to finish writing</source>
        <translation>Esperar a que el archivo termine de escribirse</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Eliminar el archivo de entrada</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nombre de la carpeta</translation>
    </message>
    <message>
        <source>Custom output folder</source>
        <translation>Carpeta de salida personalizada</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Formato del nombre de salida</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valor no válido</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>El valor es demasiado grande</translation>
    </message>
    <message>
        <source>Value must be between 0 and 60</source>
        <translation>El valor debe estar entre 0 y 60</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>El valor debe ser un número entero positivo</translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n second.</source>
        <translation>
            <numerusform>Esperar a que el tamaño del archivo no cambie durante estos segundos antes de comprimir. Útil en transferencias por red en las que los archivos llegan por partes. Incluso con 0, un archivo espera %n segundo.</numerusform>
            <numerusform>Esperar a que el tamaño del archivo no cambie durante estos segundos antes de comprimir. Útil en transferencias por red en las que los archivos llegan por partes. Incluso con 0, un archivo espera %n segundos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n seconds.</source>
        <translation>
            <numerusform>Esperar a que el tamaño del archivo no cambie durante estos segundos antes de comprimir. Útil en transferencias por red en las que los archivos llegan por partes. Incluso con 0, un archivo espera %n segundo.</numerusform>
            <numerusform>Esperar a que el tamaño del archivo no cambie durante estos segundos antes de comprimir. Útil en transferencias por red en las que los archivos llegan por partes. Incluso con 0, un archivo espera %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watcher</name>
    <message>
        <source>Files in a watched folder were left out</source>
        <translation>Se omitieron archivos de una carpeta vigilada</translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n file(s) whose names are not UTF-8 could not be reached under another name and were left as they are: %2</source>
        <translation>
            <numerusform>En «%1», %n archivo cuyo nombre no es UTF-8 no se pudo alcanzar con otro nombre y se dejó como estaba: %2</numerusform>
            <numerusform>En «%1», %n archivos cuyos nombres no son UTF-8 no se pudieron alcanzar con otro nombre y se dejaron como estaban: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n item(s) have paths longer than the %2 bytes Linux opens and were left as they are: %3</source>
        <translation>
            <numerusform>En «%1», %n elemento tiene una ruta que supera los %2 bytes que abre Linux y se dejó como estaba: %3</numerusform>
            <numerusform>En «%1», %n elementos tienen rutas que superan los %2 bytes que abre Linux y se dejaron como estaban: %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebPAnimation</name>
    <message>
        <source>the animation&apos;s data is damaged</source>
        <translation>los datos de la animación están dañados</translation>
    </message>
</context>
<context>
    <name>WebPCoder</name>
    <message>
        <source>Failed to load image</source>
        <translation>No se pudo cargar la imagen</translation>
    </message>
    <message>
        <source>Failed to load image: </source>
        <translation>No se pudo cargar la imagen: </translation>
    </message>
    <message>
        <source>Failed to encode WebP image</source>
        <translation>No se pudo codificar la imagen WebP</translation>
    </message>
    <message>
        <source>Failed to write WebP image: </source>
        <translation>No se pudo escribir la imagen WebP: </translation>
    </message>
</context>
<context>
    <name>WholeNumberField</name>
    <message>
        <source>Invalid value</source>
        <translation>Valor no válido</translation>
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
        <translation>El valor es demasiado grande</translation>
    </message>
</context>
<context>
    <name>WindowEdgeGrip</name>
    <message>
        <source>Resize window</source>
        <translation>Cambiar el tamaño de la ventana</translation>
    </message>
</context>
</TS>
