<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AIRenamingManager</name>
    <message>
        <source>Runs entirely on your machine. Nothing is sent to a server.</source>
        <translation>Fonctionne entièrement sur votre ordinateur. Rien n’est envoyé à un serveur.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent to the server at %1.</source>
        <translation>Les miniatures des images sont envoyées au serveur %1.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent unencrypted to the server at %1.</source>
        <translation>Les miniatures des images sont envoyées sans chiffrement au serveur %1.</translation>
    </message>
    <message>
        <source>Failed to rename: </source>
        <translation>Échec du renommage : </translation>
    </message>
</context>
<context>
    <name>AIRenamingPreset</name>
    <message>
        <source>Descriptive</source>
        <translation>Descriptif</translation>
    </message>
    <message>
        <source>SEO Friendly</source>
        <translation>Adapté au SEO</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Court</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Technique</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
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
        <translation>Activer le renommage par IA</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>Clé d’API</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Stored securely in your keyring</source>
        <translation>Enregistrée en sécurité dans votre trousseau</translation>
    </message>
    <message>
        <source>Not stored: no keyring (Secret Service) answers, so AI renaming cannot use this key.</source>
        <translation>Non enregistrée : aucun trousseau (Secret Service) ne répond, le renommage par IA ne peut donc pas utiliser cette clé.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Compare model pricing</source>
        <translation>Comparer les tarifs des modèles</translation>
    </message>
    <message>
        <source>Ollama server address</source>
        <translation>Adresse du serveur Ollama</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Refresh models</source>
        <translation>Actualiser les modèles</translation>
    </message>
    <message>
        <source>Install a vision model with: ollama pull llava</source>
        <translation>Installez un modèle de vision avec : ollama pull llava</translation>
    </message>
    <message>
        <source>Naming Style</source>
        <translation>Style de nommage</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Custom prompt</source>
        <translation>Consigne personnalisée</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Max filename length</source>
        <translation>Longueur maximale du nom</translation>
    </message>
    <message>
        <source>No models found</source>
        <translation>Aucun modèle trouvé</translation>
    </message>
</context>
<context>
    <name>APNGCoder</name>
    <message>
        <source>Failed to encode animated PNG image</source>
        <translation>Impossible d’encoder l’image PNG animée</translation>
    </message>
    <message>
        <source>Failed to write PNG image: </source>
        <translation>Impossible d’écrire l’image PNG : </translation>
    </message>
</context>
<context>
    <name>AboutSettingsView</name>
    <message>
        <source>Reset onboarding?</source>
        <translation>Réinitialiser l’accueil ?</translation>
    </message>
    <message>
        <source>The main window will show the first-run steps again.</source>
        <translation>La fenêtre principale affichera de nouveau les étapes du premier lancement.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>Support email</source>
        <translation>E-mail d’assistance</translation>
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
        <translation>Version de l’application</translation>
    </message>
    <message>
        <source>Clear cache and reset onboarding</source>
        <translation>Vider le cache et réinitialiser l’accueil</translation>
    </message>
    <message>
        <source>The tools Tidalbyte downloaded (%1) are moved to the Trash and downloaded again; tools you installed yourself stay.</source>
        <translation>Les outils téléchargés par Tidalbyte (%1) sont mis à la corbeille puis retéléchargés ; ceux que vous avez installés vous-même restent.</translation>
    </message>
</context>
<context>
    <name>AdvancedSettingsV2View</name>
    <message>
        <source>Automatic hardware acceleration</source>
        <translation>Accélération matérielle automatique</translation>
    </message>
    <message>
        <source>CPU cores for compression</source>
        <translation>Cœurs du processeur pour la compression</translation>
    </message>
    <message>
        <source>Limiting cores can improve system performance during compression</source>
        <translation>Limiter les cœurs garde le système réactif pendant la compression</translation>
    </message>
    <message>
        <source>Video encoding codec</source>
        <translation>Codec vidéo</translation>
    </message>
    <message>
        <source>H.264 or H.265?</source>
        <translation>H.264 ou H.265 ?</translation>
    </message>
    <message>
        <source>Smallest files, but much slower to encode. Most players can&apos;t play H.266 yet.</source>
        <translation>Fichiers les plus petits, mais encodage beaucoup plus lent. La plupart des lecteurs ne lisent pas encore le H.266.</translation>
    </message>
    <message>
        <source>Target video FPS</source>
        <translation>Images par seconde visées</translation>
    </message>
    <message>
        <source>Retain image metadata (EXIF, IPTC)</source>
        <translation>Conserver les métadonnées (EXIF, IPTC)</translation>
    </message>
    <message>
        <source>Output image file size could be affected</source>
        <translation>Peut influer sur la taille du fichier de sortie</translation>
    </message>
    <message>
        <source>Preserve color profile (ICC)</source>
        <translation>Conserver le profil de couleur (ICC)</translation>
    </message>
    <message>
        <source>Maintains original color space. May slightly increase file size.</source>
        <translation>Garde l’espace colorimétrique d’origine. Peut légèrement augmenter la taille.</translation>
    </message>
    <message>
        <source>Retain creation date</source>
        <translation>Conserver la date de création</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s creation date.</source>
        <translation>Les fichiers compressés et les dossiers en miroir gardent la date de création de l’original.</translation>
    </message>
    <message>
        <source>Linux can read a file&apos;s creation date but cannot set it, so outputs get their own.</source>
        <translation>Linux peut lire la date de création d’un fichier mais pas la définir : les sorties ont donc la leur.</translation>
    </message>
    <message>
        <source>Retain modification date</source>
        <translation>Conserver la date de modification</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s modification date.</source>
        <translation>Les fichiers compressés et les dossiers en miroir gardent la date de modification de l’original.</translation>
    </message>
    <message>
        <source>If the video fps is smaller than target fps, the fps won&apos;t change</source>
        <translation>Si la fréquence de la vidéo est inférieure à la cible, elle reste inchangée</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Move Originals to the Trash?</source>
        <translation>Mettre les originaux à la corbeille ?</translation>
    </message>
    <message>
        <source>Move to Trash After Compressing</source>
        <translation>Mettre à la corbeille après compression</translation>
    </message>
    <message>
        <source>Keep Originals</source>
        <translation>Garder les originaux</translation>
    </message>
    <message>
        <source>Nothing was compressed</source>
        <translation>Rien n’a été compressé</translation>
    </message>
    <message>
        <source>Tidalbyte does not yet compress files handed to it by other programs or links. The files were left unchanged.</source>
        <translation>Tidalbyte ne compresse pas encore les fichiers transmis par d’autres programmes ou par des liens. Les fichiers n’ont pas été modifiés.</translation>
    </message>
    <message>
        <source>watched folders</source>
        <translation>les dossiers surveillés</translation>
    </message>
    <message>
        <source>clipboard compression</source>
        <translation>la compression du presse-papiers</translation>
    </message>
    <message>
        <source>the drop zone</source>
        <translation>la zone de dépôt</translation>
    </message>
    <message>
        <source>Tidalbyte keeps running</source>
        <translation>Tidalbyte continue de fonctionner</translation>
    </message>
    <message>
        <source>It stays on for %1. Start Tidalbyte again to get its window back.</source>
        <translation>Il reste actif pour %1. Relancez Tidalbyte pour retrouver sa fenêtre.</translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original file to the Trash after compressing it.</source>
        <translation>
            <numerusform>Un lien demande de mettre %n fichier original à la corbeille après sa compression.</numerusform>
            <numerusform>Un lien demande de mettre %n fichiers originaux à la corbeille après leur compression.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original files to the Trash after compressing them.</source>
        <translation>
            <numerusform>Un lien demande de mettre %n fichier original à la corbeille après sa compression.</numerusform>
            <numerusform>Un lien demande de mettre %n fichiers originaux à la corbeille après leur compression.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 et %n autre</numerusform>
            <numerusform>%1 et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Non compressé</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its path is longer than the %2 bytes Linux allows. The file was left unchanged.</source>
        <translation>%1 ne peut pas être ouvert : son chemin dépasse les %2 octets que Linux autorise. Le fichier n’a pas été modifié.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the name is not valid UTF-8, and no other name could be made to reach it. The file was left unchanged.</source>
        <translation>%1 ne peut pas être ouvert : le nom n’est pas de l’UTF-8 valide, et aucun autre nom n’a pu être créé pour y accéder. Le fichier n’a pas été modifié.</translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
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
        <translation>La petite fenêtre en haut de l’écran qui montre le travail lancé hors de la fenêtre principale.</translation>
    </message>
    <message>
        <source>Show confetti when compression finishes</source>
        <translation>Afficher des confettis à la fin de la compression</translation>
    </message>
    <message>
        <source>Requires &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt; to be installed. &lt;a href=&quot;%2&quot;&gt;Read the docs&lt;/a&gt; or &lt;a href=&quot;%3&quot;&gt;test confetti&lt;/a&gt;</source>
        <translation>Nécessite &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt;. &lt;a href=&quot;%2&quot;&gt;Lire la documentation&lt;/a&gt; ou &lt;a href=&quot;%3&quot;&gt;tester les confettis&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Progress at the top of the screen</source>
        <translation>Progression en haut de l’écran</translation>
    </message>
    <message>
        <source>System tray icon style</source>
        <translation>Style de l’icône de la zone de notification</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>In progress</source>
        <translation>En cours</translation>
    </message>
</context>
<context>
    <name>ByteCountFormatter</name>
    <message>
        <source>Zero KB</source>
        <translation>0 Ko</translation>
    </message>
    <message numerus="yes">
        <source>%Ln byte</source>
        <translation>
            <numerusform>%Ln octet</numerusform>
            <numerusform>%Ln octets</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln octet</numerusform>
            <numerusform>%Ln octets</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 To</translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation>%1 Po</translation>
    </message>
    <message>
        <source>%1 EB</source>
        <translation>%1 Eo</translation>
    </message>
</context>
<context>
    <name>ClipboardWatcher</name>
    <message>
        <source>it could not be read as a picture</source>
        <translation>elle n’a pas pu être lue comme une image</translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Non compressé</translation>
    </message>
    <message>
        <source>The copied picture was not taken: %1</source>
        <translation>L’image copiée n’a pas été récupérée : %1</translation>
    </message>
</context>
<context>
    <name>CloseShortcut</name>
    <message>
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
</context>
<context>
    <name>Codec</name>
    <message>
        <source>H.264 (Recommended)</source>
        <translation>H.264 (recommandé)</translation>
    </message>
    <message>
        <source>H.265/HEVC</source>
        <translation>H.265/HEVC</translation>
    </message>
    <message>
        <source>H.266/VVC (Experimental)</source>
        <translation>H.266/VVC (expérimental)</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Usage: tidalbyte [OPTION] [FILE… | tidalbyte://LINK…]</source>
        <translation>Utilisation : tidalbyte [OPTION] [FICHIER… | tidalbyte://LIEN…]</translation>
    </message>
    <message>
        <source>Makes media files smaller and converts them. Files and links given here go to the Tidalbyte
that already runs, or start it.</source>
        <translation>Réduit la taille des fichiers multimédias et les convertit. Les fichiers et liens donnés ici vont au
Tidalbyte déjà ouvert, ou le démarrent.</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>affiche cette aide et quitte</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>affiche la version et quitte</translation>
    </message>
    <message>
        <source>every argument after it is a file or a link</source>
        <translation>chaque argument qui suit est un fichier ou un lien</translation>
    </message>
</context>
<context>
    <name>CommandlineHelper</name>
    <message>
        <source>EPUB compression is handled internally</source>
        <translation>La compression EPUB est faite en interne</translation>
    </message>
    <message>
        <source>Video has no audio track to extract</source>
        <translation>La vidéo n’a pas de piste audio à extraire</translation>
    </message>
    <message>
        <source>Your FFmpeg build doesn&apos;t support H.266/VVC encoding</source>
        <translation>Votre version de FFmpeg ne gère pas l’encodage H.266/VVC</translation>
    </message>
    <message>
        <source>gifski setting is incorrect</source>
        <translation>Le réglage de gifski est incorrect</translation>
    </message>
    <message>
        <source>FFmpeg setting is not correct</source>
        <translation>Le réglage de FFmpeg n’est pas correct</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for the GIF frames</source>
        <translation>Impossible de créer un dossier temporaire pour les images du GIF</translation>
    </message>
    <message>
        <source>pngquant setting is incorrect</source>
        <translation>Le réglage de pngquant est incorrect</translation>
    </message>
    <message>
        <source>Ghostscript setting is incorrect</source>
        <translation>Le réglage de Ghostscript est incorrect</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>Le réglage de FFmpeg est incorrect</translation>
    </message>
    <message>
        <source>“%1” is %2 × %3 pixels: a video must be at least 2 pixels wide and high to be encoded</source>
        <translation>« %1 » mesure %2 × %3 pixels : une vidéo doit faire au moins 2 pixels de large et de haut pour être encodée</translation>
    </message>
    <message>
        <source>“%1” is too large to make into a GIF: frames of %2 × %3 pixels would need about %4 MB of memory, more than the %5 MB a tool may use</source>
        <translation>« %1 » est trop grand pour en faire un GIF : des images de %2 × %3 pixels demanderaient environ %4 Mo de mémoire, plus que les %5 Mo qu’un outil peut utiliser</translation>
    </message>
</context>
<context>
    <name>CompressDialogs</name>
    <message>
        <source>Media files (%1)</source>
        <translation>Fichiers multimédias (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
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
        <translation>Aucun fichier n’a encore été compressé</translation>
    </message>
    <message>
        <source>Your compression history will appear here.</source>
        <translation>Votre historique de compression apparaîtra ici.</translation>
    </message>
    <message>
        <source>Keep compression history</source>
        <translation>Garder l’historique de compression</translation>
    </message>
    <message>
        <source>Latest compression:</source>
        <translation>Dernière compression :</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Before the number of rows a page of the history shows.</extracomment>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Data is stored locally on your device.</source>
        <translation>Les données restent sur votre appareil.</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Historique de compression</translation>
    </message>
    <message>
        <source>Total compressed files: %1</source>
        <translation>Fichiers compressés au total : %1</translation>
    </message>
    <message>
        <source>Total reduced size: %1</source>
        <translation>Taille gagnée au total : %1</translation>
    </message>
    <message>
        <source>Disabling this will also clear the compression history</source>
        <translation>Le désactiver efface aussi l’historique de compression</translation>
    </message>
</context>
<context>
    <name>CompressIntake</name>
    <message>
        <source>Invalid value</source>
        <translation>Valeur non valide</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>La valeur doit être un entier positif</translation>
    </message>
    <message>
        <source>Ghostscript is not installed</source>
        <translation>Ghostscript n’est pas installé</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>Ghostscript est nécessaire pour compresser les PDF. Si vous ne l’avez pas encore installé, consultez notre guide.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Ouvrir le guide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>“%1” was left out: Tidalbyte does not compress files of its kind</source>
        <translation>« %1 » a été laissé de côté : Tidalbyte ne compresse pas les fichiers de ce type</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: Tidalbyte does not compress files of their kinds (%1)</source>
        <translation>
            <numerusform>%n fichier a été laissé de côté : Tidalbyte ne compresse pas les fichiers de ce type (%1)</numerusform>
            <numerusform>%n fichiers ont été laissés de côté : Tidalbyte ne compresse pas les fichiers de ces types (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its path is longer than the %2 bytes Linux allows</source>
        <translation>« %1 » a été écarté : son chemin dépasse les %2 octets que Linux autorise</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their paths are longer than the %2 bytes Linux allows (%1)</source>
        <translation>
            <numerusform>%n fichier a été écarté : son chemin dépasse les %2 octets que Linux autorise (%1)</numerusform>
            <numerusform>%n fichiers ont été écartés : leurs chemins dépassent les %2 octets que Linux autorise (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its name is not UTF-8, and no other name could be made to reach it</source>
        <translation>« %1 » a été laissé de côté : son nom n’est pas en UTF-8, et aucun autre nom n’a pu être créé pour y accéder</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their names are not UTF-8, and no other name could be made to reach them (%1)</source>
        <translation>
            <numerusform>%n fichier a été laissé de côté : son nom n’est pas en UTF-8, et aucun autre nom n’a pu être créé pour y accéder (%1)</numerusform>
            <numerusform>%n fichiers ont été laissés de côté : leurs noms ne sont pas en UTF-8, et aucun autre nom n’a pu être créé pour y accéder (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompressView</name>
    <message>
        <source>Double-click to zoom the window</source>
        <translation>Double-cliquez pour agrandir la fenêtre</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Tableau des suggestions</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Pin window on top: %1</source>
        <translation>Fenêtre toujours au premier plan : %1</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
</context>
<context>
    <name>CompressionHistoryModel</name>
    <message>
        <source>%1 reduced</source>
        <translation>%1 gagnés</translation>
    </message>
    <message>
        <source>%1 reduced (%2%)</source>
        <translation>%1 gagnés (%2 %)</translation>
    </message>
</context>
<context>
    <name>CompressionPreset</name>
    <message>
        <source>High Quality</source>
        <translation>Haute qualité</translation>
    </message>
    <message>
        <source>Web Optimized</source>
        <translation>Optimisé pour le web</translation>
    </message>
    <message>
        <source>Smallest File Size</source>
        <translation>Fichier le plus léger</translation>
    </message>
    <message>
        <source>Image: %1/%2</source>
        <translation>Image : %1/%2</translation>
    </message>
    <message>
        <source>Video: %1/%2</source>
        <translation>Vidéo : %1/%2</translation>
    </message>
    <message>
        <source>GIF: %1</source>
        <translation>GIF : %1</translation>
    </message>
    <message>
        <source>PDF: %1</source>
        <translation>PDF : %1</translation>
    </message>
    <message>
        <source>EPUB: %1</source>
        <translation>EPUB : %1</translation>
    </message>
</context>
<context>
    <name>CoreCount</name>
    <message>
        <source>Max</source>
        <translation>Maximum</translation>
    </message>
</context>
<context>
    <name>CreditsSettingsView</name>
    <message>
        <source>Tidalbyte is powered by awesome open source projects. Special thanks to:</source>
        <translation>Tidalbyte repose sur d’excellents projets libres. Merci tout particulièrement à :</translation>
    </message>
</context>
<context>
    <name>CutVideoCheck</name>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends at %2 s of %3 s</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : ses données s’arrêtent à %2 s sur %3 s</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its index does</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : ses données s’arrêtent avant son index</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: a part of it runs past the end of the file</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : une partie dépasse la fin du fichier</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last packet is cut off</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : son dernier paquet est tronqué</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last pack is cut off</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : son dernier pack est tronqué</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last cluster is cut off</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : son dernier cluster est tronqué</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: fragments it lists are missing</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : des fragments qu’il répertorie manquent</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: frames its header counts are missing</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : des images comptées par son en-tête manquent</translation>
    </message>
    <message>
        <source>The converted file is %1 s long, but “%2” is %3 s: the conversion stopped short, so it was not kept</source>
        <translation>Le fichier converti dure %1 s, mais « %2 » dure %3 s : la conversion s’est arrêtée trop tôt, il n’a donc pas été conservé</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last tag is cut off</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : sa dernière balise est tronquée</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: it is shorter than the size it states</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : il est plus court que la taille qu’il annonce</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: data packets it counts are missing</source>
        <translation>Impossible de lire « %1 » comme une vidéo complète : des paquets de données qu’il compte manquent</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its tags do</source>
        <translation>« %1 » ne peut pas être lu comme une vidéo complète : ses données s’arrêtent avant ses balises</translation>
    </message>
</context>
<context>
    <name>DefaultFinderTagsEditor</name>
    <message>
        <source>Add a tag…</source>
        <translation>Ajouter une étiquette…</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <extracomment>The action of a notification: shows the outputs in the file manager.</extracomment>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>DetailSheet</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>DimensionValueRow</name>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valeur non valide</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>Valeur trop grande</translation>
    </message>
</context>
<context>
    <name>DoneView</name>
    <message>
        <source>You’re ready to compress.</source>
        <translation>Vous êtes prêt à compresser.</translation>
    </message>
    <message>
        <source>A few guides to get more out of Tidalbyte.</source>
        <translation>Quelques guides pour tirer le meilleur de Tidalbyte.</translation>
    </message>
    <message>
        <source>Start compressing</source>
        <translation>Commencer à compresser</translation>
    </message>
</context>
<context>
    <name>DropAreaView</name>
    <message>
        <source>Choose files or a folder</source>
        <translation>Choisir des fichiers ou un dossier</translation>
    </message>
    <message>
        <source>or</source>
        <extracomment>Between &quot;Click to select videos / images / …&quot; and &quot;drop them here&quot;, each on a line of its own.</extracomment>
        <translation>ou</translation>
    </message>
    <message>
        <source>drop them here</source>
        <translation>déposez-les ici</translation>
    </message>
    <message>
        <source>Click to select videos / images / gifs / pdfs / epubs / folders</source>
        <translation>Cliquez pour choisir des vidéos / images / GIF / PDF / EPUB / dossiers</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressSettingsType</name>
    <message>
        <source>Last used settings</source>
        <translation>Derniers réglages utilisés</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressionFileType</name>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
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
        <translation>Ghostscript n’est pas installé</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>Ghostscript est nécessaire pour compresser les PDF. Si vous ne l’avez pas encore installé, consultez notre guide.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Ouvrir le guide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DropZoneMode</name>
    <message>
        <source>Compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Compress &amp; Open in App</source>
        <translation>Compresser et ouvrir dans l’app</translation>
    </message>
</context>
<context>
    <name>DropZoneSettingsV2View</name>
    <message>
        <source>Enable Drop Zone</source>
        <translation>Activer la zone de dépôt</translation>
    </message>
    <message>
        <source>Show Drop Zone shortcut</source>
        <translation>Raccourci de la zone de dépôt</translation>
    </message>
    <message>
        <source>Drop Zone mode</source>
        <translation>Mode de la zone de dépôt</translation>
    </message>
    <message>
        <source>Compression settings</source>
        <translation>Réglages de compression</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Supprimer le fichier d’entrée</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Change output folder</source>
        <translation>Modifier le dossier de sortie</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;; not saved.</source>
        <translation>Un nom de dossier ne peut pas contenir « / » ni être « . » ou « .. » ; non enregistré.</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Type de fichier</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>La valeur doit être un entier positif</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Résolution vidéo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Supprimer le son</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualité d’image</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Format d’image</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Taille d’image</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Qualité du GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensions du GIF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Qualité PDF</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Qualité EPUB</translation>
    </message>
</context>
<context>
    <name>DropZoneView</name>
    <message>
        <source>Drop Zone</source>
        <translation>Zone de dépôt</translation>
    </message>
    <message>
        <source>Compress or Open in App</source>
        <translation>Compresser ou ouvrir dans l’app</translation>
    </message>
    <message>
        <source>Drop files here to compress</source>
        <translation>Déposez des fichiers ici pour les compresser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Open in App</source>
        <translation>Ouvrir dans l’app</translation>
    </message>
</context>
<context>
    <name>EPUBCompressor</name>
    <message>
        <source>Process failed: </source>
        <translation>Échec du traitement : </translation>
    </message>
    <message>
        <source>This EPUB is copy-protected (DRM), so its images are encrypted and can’t be compressed. The original file was left unchanged.</source>
        <translation>Cet EPUB est protégé contre la copie (DRM) : ses images sont chiffrées et ne peuvent pas être compressées. Le fichier d’origine n’a pas été modifié.</translation>
    </message>
    <message>
        <source>This file is not a valid EPUB</source>
        <translation>Ce fichier n’est pas un EPUB valide</translation>
    </message>
    <message>
        <source>Failed to unpack EPUB</source>
        <translation>Impossible de décompresser l’EPUB</translation>
    </message>
    <message>
        <source>Failed to repack EPUB</source>
        <translation>Impossible de reconstituer l’EPUB</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>method %1</source>
        <translation>méthode %1</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is packed with a compression method Tidalbyte cannot unpack (%3).</source>
        <translation>« %1 » n’a pas été modifié : son entrée « %2 » est compressée avec une méthode que Tidalbyte ne sait pas décompresser (%3).</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entries “%2” and “%3” name the same file, and unpacking it would keep only one of them.</source>
        <translation>« %1 » n’a pas été modifié : ses entrées « %2 » et « %3 » désignent le même fichier, et le décompresser n’en garderait qu’une.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is a file, but its entry “%3” needs a folder of that name.</source>
        <translation>« %1 » n’a pas été modifié : son entrée « %2 » est un fichier, mais son entrée « %3 » a besoin d’un dossier de ce nom.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” did not come through repacking.</source>
        <translation>« %1 » n’a pas été modifié : son entrée « %2 » n’a pas survécu à la reconstitution.</translation>
    </message>
</context>
<context>
    <name>EPUBQuality</name>
    <message>
        <source>Best</source>
        <translation>Meilleure</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Équilibrée</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
</context>
<context>
    <name>EpubOptionsView</name>
    <message>
        <source>EPUB quality</source>
        <translation>Qualité EPUB</translation>
    </message>
</context>
<context>
    <name>FailedFilesList</name>
    <message>
        <source>Failed files</source>
        <translation>Fichiers en échec</translation>
    </message>
</context>
<context>
    <name>FailureCause</name>
    <message>
        <source>“%1” is empty</source>
        <translation>« %1 » est vide</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: its disk is read-only</source>
        <translation>Impossible d’enregistrer quoi que ce soit dans « %1 » : son disque est en lecture seule</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: there is no permission to write there</source>
        <translation>Impossible d’enregistrer quoi que ce soit dans « %1 » : pas d’autorisation d’y écrire</translation>
    </message>
    <message>
        <source>There is not enough free space in “%1”</source>
        <translation>Pas assez d’espace libre dans « %1 »</translation>
    </message>
    <message>
        <source>“%1” cannot be read: its data is damaged or is not what its name says</source>
        <translation>Impossible de lire « %1 » : ses données sont endommagées ou ne correspondent pas à son nom</translation>
    </message>
    <message>
        <source>%1 cannot convert what “%2” holds</source>
        <translation>%1 ne peut pas convertir le contenu de « %2 »</translation>
    </message>
    <message>
        <source>%1 did not write the output file: %2</source>
        <translation>%1 n’a pas écrit le fichier de sortie : %2</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2): %3</source>
        <translation>%1 n’a pas pu créer le fichier de sortie (code de sortie %2) : %3</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: there is no permission to read it</source>
        <translation>Impossible d’ouvrir « %1 » : vous n’avez pas l’autorisation de le lire</translation>
    </message>
    <message>
        <source>“%1” is not a file Tidalbyte can compress</source>
        <translation>« %1 » n’est pas un fichier que Tidalbyte peut compresser</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: its path is longer than the %2 bytes Linux allows</source>
        <translation>« %1 » ne peut pas être ouvert : son chemin dépasse les %2 octets que Linux autorise</translation>
    </message>
    <message>
        <source>“%1” is not a media file: it is a playlist that names other files</source>
        <translation>« %1 » n’est pas un fichier multimédia : c’est une liste de lecture qui renvoie à d’autres fichiers</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3”</source>
        <translation>%1 ne peut pas décoder la piste audio %2 de « %3 »</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3” (%4)</source>
        <translation>%1 ne peut pas décoder la piste audio %2 de « %3 » (%4)</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>The file is no longer where it was.</source>
        <translation>Le fichier n’est plus à son emplacement.</translation>
    </message>
    <message>
        <source>Tidalbyte cannot compress this kind of file.</source>
        <translation>Tidalbyte ne peut pas compresser ce type de fichier.</translation>
    </message>
    <message>
        <source>A program Tidalbyte needs for this kind of file is missing or not set up.</source>
        <translation>Un programme dont Tidalbyte a besoin pour ce type de fichier manque ou n’est pas configuré.</translation>
    </message>
    <message>
        <source>The book is copy-protected.</source>
        <translation>Le livre est protégé contre la copie.</translation>
    </message>
    <message>
        <source>The video has no sound to extract.</source>
        <translation>La vidéo n’a pas de son à extraire.</translation>
    </message>
    <message>
        <source>The output format cannot keep the video&apos;s transparency.</source>
        <translation>Le format de sortie ne peut pas garder la transparence de la vidéo.</translation>
    </message>
    <message>
        <source>Compressing took far too long and was stopped.</source>
        <translation>La compression a pris beaucoup trop de temps et a été arrêtée.</translation>
    </message>
    <message>
        <source>The program doing the work stopped unexpectedly.</source>
        <translation>Le programme qui faisait le travail s’est arrêté de façon inattendue.</translation>
    </message>
    <message>
        <source>The result could not be saved: check the output folder&apos;s permissions and free space.</source>
        <translation>Le résultat n’a pas pu être enregistré : vérifiez les droits et l’espace libre du dossier de sortie.</translation>
    </message>
    <message>
        <source>The file seems damaged, or its content is not what its name says.</source>
        <translation>Le fichier semble endommagé, ou son contenu ne correspond pas à son nom.</translation>
    </message>
    <message>
        <source>Pages went missing while compressing, so nothing was kept.</source>
        <translation>Des pages ont disparu pendant la compression : rien n’a été conservé.</translation>
    </message>
    <message>
        <source>Stopped before it was done.</source>
        <translation>Arrêté avant la fin.</translation>
    </message>
    <message>
        <source>The file could not be compressed.</source>
        <translation>Le fichier n’a pas pu être compressé.</translation>
    </message>
    <message>
        <source>The file is empty: there is nothing in it to compress.</source>
        <translation>Le fichier est vide : il ne contient rien à compresser.</translation>
    </message>
    <message>
        <source>The result came out shorter than the file, so it was not kept.</source>
        <translation>Le résultat est plus court que le fichier : il n’a donc pas été conservé.</translation>
    </message>
    <message>
        <source>You have no permission to read the file.</source>
        <translation>Vous n’avez pas l’autorisation de lire le fichier.</translation>
    </message>
    <message>
        <source>The file needs a password to be opened.</source>
        <translation>Le fichier ne s’ouvre qu’avec un mot de passe.</translation>
    </message>
    <message>
        <source>This is a folder, pipe or device, not a file Tidalbyte can compress.</source>
        <translation>Ceci est un dossier, un tube ou un périphérique, pas un fichier que Tidalbyte peut compresser.</translation>
    </message>
    <message>
        <source>The file holds no picture to compress or convert.</source>
        <translation>Le fichier ne contient aucune image à compresser ou à convertir.</translation>
    </message>
    <message>
        <source>Compressing the file would need more memory than Tidalbyte may use.</source>
        <translation>Compresser le fichier demanderait plus de mémoire que Tidalbyte ne peut en utiliser.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>The data couldn&apos;t be read because the key &quot;%1&quot; is missing.</source>
        <translation>Les données n’ont pas pu être lues : la clé « %1 » manque.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a text.</source>
        <translation>Les données n’ont pas pu être lues : « %1 » n’est pas un texte.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a whole number.</source>
        <translation>Les données n’ont pas pu être lues : « %1 » n’est pas un nombre entier.</translation>
    </message>
    <message>
        <source>Invalid date format: </source>
        <translation>Format de date non valide : </translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;response&quot; is not a text.</source>
        <translation>Les données n’ont pas pu être lues : « response » n’est pas un texte.</translation>
    </message>
</context>
<context>
    <name>FeedbackBackendClient</name>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s https address.</source>
        <translation>Aucun service de suggestions configuré : le réglage « %1 » doit contenir l’adresse https du projet.</translation>
    </message>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s publishable key.</source>
        <translation>Aucun service de suggestions configuré : le réglage « %1 » doit contenir la clé publique du projet.</translation>
    </message>
    <message>
        <source>The feedback service sent more data than expected.</source>
        <translation>Le service de suggestions a envoyé plus de données que prévu.</translation>
    </message>
    <message>
        <source>The feedback service answered with HTTP status %1.</source>
        <translation>Le service de suggestions a répondu avec le statut HTTP %1.</translation>
    </message>
    <message>
        <source>A vote needs the id of its request.</source>
        <translation>Un vote a besoin de l’identifiant de sa demande.</translation>
    </message>
    <message>
        <source>A vote count cannot be below zero.</source>
        <translation>Le nombre de votes ne peut pas être négatif.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because it isn&apos;t in the correct format.</source>
        <translation>Les données n’ont pas pu être lues : elles ne sont pas au bon format.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;upvotes&quot; is not a whole number.</source>
        <translation>Les données n’ont pas pu être lues : « upvotes » n’est pas un nombre entier.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because a row is not an object.</source>
        <translation>Les données n’ont pas pu être lues : une ligne n’est pas un objet.</translation>
    </message>
    <message>
        <source>The feedback service did not answer in time.</source>
        <translation>Le service de suggestions n’a pas répondu à temps.</translation>
    </message>
</context>
<context>
    <name>FeedbackBoardView</name>
    <message>
        <source>Feedback Board</source>
        <translation>Tableau des suggestions</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>New Feedback</source>
        <translation>Nouvelle suggestion</translation>
    </message>
    <message>
        <source>Loading requests...</source>
        <translation>Chargement des demandes…</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>FeedbackRowView</name>
    <message>
        <source>Developer&apos;s response:</source>
        <translation>Réponse du développeur :</translation>
    </message>
</context>
<context>
    <name>FfmpegLibraries</name>
    <message>
        <source>The library %1 has no function %2</source>
        <translation>La fonction %2 manque dans la bibliothèque %1</translation>
    </message>
    <message>
        <source>The library %1 could not be loaded: %2</source>
        <translation>Impossible de charger la bibliothèque %1 : %2</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Could not download %1 (HTTP %2).</source>
        <translation>Impossible de télécharger %1 (HTTP %2).</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>L’adresse de téléchargement n’est pas valide.</translation>
    </message>
    <message>
        <source>Could not download %1: it is larger than %2 MB.</source>
        <translation>Impossible de télécharger %1 : il dépasse %2 Mo.</translation>
    </message>
    <message>
        <source>Could not create the folder for %1.</source>
        <translation>Impossible de créer le dossier pour %1.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>Le téléchargement a été annulé.</translation>
    </message>
    <message>
        <source>Could not download %1: the server sent it to an address that is not secure.</source>
        <translation>Impossible de télécharger %1 : le serveur l’a redirigé vers une adresse non sécurisée.</translation>
    </message>
    <message>
        <source>Could not download %1: the server stopped answering.</source>
        <translation>Impossible de télécharger %1 : le serveur ne répond plus.</translation>
    </message>
    <message>
        <source>Could not download %1: %2</source>
        <translation>Impossible de télécharger %1 : %2</translation>
    </message>
    <message>
        <source>Could not download %1: the transfer broke off.</source>
        <translation>Impossible de télécharger %1 : le transfert s’est interrompu.</translation>
    </message>
    <message>
        <source>Could not download %1: it took too long.</source>
        <translation>Impossible de télécharger %1 : cela a pris trop de temps.</translation>
    </message>
</context>
<context>
    <name>FileGridView</name>
    <message>
        <source>Show as tree</source>
        <translation>Afficher en arborescence</translation>
    </message>
    <message>
        <source>You can change this settings anytime in Settings → File Management</source>
        <translation>Vous pouvez changer ce réglage à tout moment dans Paramètres → Gestion des fichiers</translation>
    </message>
    <message numerus="yes">
        <source>Thumbnails are not shown for more than %n files</source>
        <translation>
            <numerusform>Les miniatures ne sont pas affichées au-delà de %n fichier</numerusform>
            <numerusform>Les miniatures ne sont pas affichées au-delà de %n fichiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileInfoOverlay</name>
    <message>
        <source>Trim video</source>
        <translation>Découper la vidéo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>FileManagementSettingsView</name>
    <message>
        <source>Warning!</source>
        <translation>Attention !</translation>
    </message>
    <message>
        <source>Please note that the compressed video may not retain the same level of quality as the original. Therefore, it is advisable not to substitute the original video with its compressed version for storage purposes.

You can find the removed video in the Trash bin.</source>
        <translation>Notez que la vidéo compressée peut ne pas garder la qualité de l’original. Il est donc déconseillé de remplacer la vidéo d’origine par sa version compressée pour l’archivage.

Vous retrouverez la vidéo supprimée dans la corbeille.</translation>
    </message>
    <message>
        <source>Understood</source>
        <translation>Compris</translation>
    </message>
    <message>
        <source>Remove input files after compressing</source>
        <translation>Supprimer les fichiers d’entrée après compression</translation>
    </message>
    <message>
        <source>You can find the removed file in the Trash bin.</source>
        <translation>Vous retrouverez le fichier supprimé dans la corbeille.</translation>
    </message>
    <message>
        <source>Copy output files to clipboard</source>
        <translation>Copier les fichiers de sortie dans le presse-papiers</translation>
    </message>
    <message>
        <source>Thumbnail preview limit</source>
        <translation>Limite d’aperçu des miniatures</translation>
    </message>
    <message>
        <source> files</source>
        <translation> fichiers</translation>
    </message>
    <message>
        <source>On drop files and folders into main window</source>
        <translation>Au dépôt de fichiers et dossiers dans la fenêtre principale</translation>
    </message>
    <message>
        <source>Include files in subfolders recursively</source>
        <translation>Inclure les fichiers des sous-dossiers</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profondeur maximale</translation>
    </message>
    <message>
        <source>Apply tags to compressed files</source>
        <translation>Appliquer des étiquettes aux fichiers compressés</translation>
    </message>
    <message>
        <source>Existing tags on the original file are preserved.</source>
        <translation>Les étiquettes du fichier d’origine sont conservées.</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Format du nom des fichiers de sortie</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Appliquer %1</translation>
    </message>
    <message>
        <source>Example: input1.mov → </source>
        <translation>Exemple : input1.mov → </translation>
    </message>
    <message>
        <source>Example: input2.mov → </source>
        <translation>Exemple : input2.mov → </translation>
    </message>
    <message>
        <source>Hold Alt key to append files.</source>
        <translation>Maintenez Alt pour ajouter des fichiers.</translation>
    </message>
    <message>
        <source>Hold Alt key to replace files.</source>
        <translation>Maintenez Alt pour remplacer les fichiers.</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>La valeur doit être un entier positif</translation>
    </message>
</context>
<context>
    <name>FileNameFormat</name>
    <message>
        <source>The format cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;: outputs must stay in their folder.</source>
        <translation>Le format ne peut pas contenir « / » ni être « . » ou « .. » : les sorties doivent rester dans leur dossier.</translation>
    </message>
</context>
<context>
    <name>FileStatusBadge</name>
    <message>
        <source>Processing</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Original kept</source>
        <translation>Original conservé</translation>
    </message>
    <message>
        <source>Reduced %1</source>
        <translation>%1 gagnés</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Compressé</translation>
    </message>
</context>
<context>
    <name>FileTreeModel</name>
    <message numerus="yes">
        <source>%1, folder of %n files</source>
        <translation>
            <numerusform>%1, dossier de %n fichier</numerusform>
            <numerusform>%1, dossier de %n fichiers</numerusform>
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
        <translation>Aller au fichier en cours</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Fichiers d’entrée</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagButton</name>
    <message>
        <source>Remove %1 from defaults</source>
        <translation>Retirer %1 des étiquettes par défaut</translation>
    </message>
    <message>
        <source>Add %1 to defaults</source>
        <translation>Ajouter %1 aux étiquettes par défaut</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagsPicker</name>
    <message>
        <source>Your tags</source>
        <translation>Vos étiquettes</translation>
    </message>
</context>
<context>
    <name>FinderTagChipEditor</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>A tag name cannot contain a comma.</source>
        <translation>Une étiquette ne peut pas contenir de virgule.</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsV2View</name>
    <message>
        <source>Restart to apply language?</source>
        <translation>Redémarrer pour appliquer la langue ?</translation>
    </message>
    <message>
        <source>Tidalbyte needs to restart before the new language is used.</source>
        <translation>Tidalbyte doit redémarrer pour utiliser la nouvelle langue.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Only show notification when switched to other apps</source>
        <translation>Notifier seulement quand une autre application est active</translation>
    </message>
    <message>
        <source>Shows Tidalbyte&apos;s windows in the taskbar. Some desktops ignore this.</source>
        <translation>Affiche les fenêtres de Tidalbyte dans la barre des tâches. Certains bureaux l’ignorent.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons; Tidalbyte stays reachable from its windows.</source>
        <translation>Ce bureau n’affiche pas d’icônes de notification ; Tidalbyte reste accessible depuis ses fenêtres.</translation>
    </message>
    <message>
        <source>Show main window at launch</source>
        <translation>Afficher la fenêtre principale au lancement</translation>
    </message>
    <message>
        <source>Show main window shortcut</source>
        <translation>Raccourci de la fenêtre principale</translation>
    </message>
    <message>
        <source>Pin main window on top</source>
        <translation>Fenêtre principale au premier plan</translation>
    </message>
    <message>
        <source>Toggle shortcut</source>
        <translation>Raccourci de bascule</translation>
    </message>
    <message>
        <source>Share anonymous analytics</source>
        <translation>Partager des statistiques anonymes</translation>
    </message>
    <message>
        <source>Put computer to sleep when finished compressing</source>
        <translation>Mettre l’ordinateur en veille à la fin de la compression</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>Afficher dans la barre des tâches</translation>
    </message>
    <message>
        <source>Show system tray icon</source>
        <translation>Afficher l’icône dans la zone de notification</translation>
    </message>
</context>
<context>
    <name>GhostscriptSetup</name>
    <message>
        <source>Homebrew could not install Ghostscript (exit code %1).</source>
        <translation>Homebrew n’a pas pu installer Ghostscript (code de sortie %1).</translation>
    </message>
    <message>
        <source>Homebrew finished, but %1 does not run.</source>
        <translation>Homebrew a terminé, mais %1 ne se lance pas.</translation>
    </message>
    <message>
        <source>Homebrew could not be started: %1</source>
        <translation>Impossible de démarrer Homebrew : %1</translation>
    </message>
    <message>
        <source>%1 does not run.</source>
        <translation>%1 ne se lance pas.</translation>
    </message>
    <message>
        <source>Ghostscript installed successfully</source>
        <translation>Ghostscript a été installé</translation>
    </message>
</context>
<context>
    <name>GifDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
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
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largeur maximale</translation>
    </message>
</context>
<context>
    <name>GifOptionsView</name>
    <message>
        <source>Gif quality</source>
        <translation>Qualité du GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensions du GIF</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>La valeur doit être un entier positif</translation>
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
        <translation>Ouvre le guide dans votre navigateur</translation>
    </message>
    <message>
        <source>Read guide</source>
        <translation>Lire le guide</translation>
    </message>
</context>
<context>
    <name>HUDJobManager</name>
    <message>
        <source>No output file was written.</source>
        <translation>Aucun fichier de sortie n’a été écrit.</translation>
    </message>
</context>
<context>
    <name>IdleSleepInhibitor</name>
    <message>
        <source>Preventing sleep while compressing</source>
        <translation>Mise en veille empêchée pendant la compression</translation>
    </message>
</context>
<context>
    <name>ImageDecoder</name>
    <message>
        <source>“%1” is too large to open (%2 × %3 pixels)</source>
        <translation>« %1 » est trop grand pour être ouvert (%2 × %3 pixels)</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>Impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”: %2</source>
        <translation>Impossible de décoder « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”</source>
        <translation>Impossible de décoder « %1 »</translation>
    </message>
    <message>
        <source>Cannot read “%1”: not a readable DNG file</source>
        <translation>Impossible de lire « %1 » : ce n’est pas un fichier DNG lisible</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no image in it</source>
        <translation>Impossible de lire « %1 » : il ne contient aucune image</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no such file</source>
        <translation>Impossible de lire « %1 » : fichier introuvable</translation>
    </message>
    <message>
        <source>Cannot read page %1 of “%2”: %3</source>
        <translation>Impossible de lire la page %1 de « %2 » : %3</translation>
    </message>
    <message>
        <source>Cannot read frame %1 of “%2”: %3</source>
        <translation>Impossible de lire l’image %1 de « %2 » : %3</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>ses données sont endommagées</translation>
    </message>
    <message>
        <source>not an animated PNG</source>
        <translation>ce n’est pas un PNG animé</translation>
    </message>
    <message>
        <source>“%1” is too large to open (an animation of %2 × %3 pixels)</source>
        <translation>« %1 » est trop grand pour être ouvert (une animation de %2 × %3 pixels)</translation>
    </message>
    <message>
        <source>it has one page</source>
        <translation>il n’a qu’une page</translation>
    </message>
    <message>
        <source>it is no animation</source>
        <translation>ce n’est pas une animation</translation>
    </message>
    <message>
        <source>Cannot read “%1”: its header gives the picture no size (%2 × %3 pixels), so the file is damaged</source>
        <translation>Impossible de lire « %1 » : son en-tête ne donne aucune taille à l’image (%2 × %3 pixels), le fichier est donc endommagé</translation>
    </message>
    <message>
        <source>Cannot read “%1”: it is larger than %2 MB</source>
        <translation>Impossible de lire « %1 » : le fichier dépasse %2 Mo</translation>
    </message>
    <message>
        <source>“%1” cannot be read: it is more than the HEIF reader allows (%2)</source>
        <translation>Impossible de lire « %1 » : il dépasse ce que le lecteur HEIF autorise (%2)</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is too large to convert: %n frames of %2 × %3 pixels come to %4 billion pixels, more than the %5 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.</source>
        <translation>
            <numerusform>« %1 » est trop grand pour être converti : %n image de %2 × %3 pixels représente %4 milliards de pixels, plus que les %5 milliards qu’une animation peut avoir. Réduisez le nombre d’images ou la taille, puis réessayez.</numerusform>
            <numerusform>« %1 » est trop grand pour être converti : %n images de %2 × %3 pixels représentent %4 milliards de pixels, plus que les %5 milliards qu’une animation peut avoir. Réduisez le nombre d’images ou la taille, puis réessayez.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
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
        <translation>Impossible de lire les métadonnées de « %1 »</translation>
    </message>
    <message>
        <source>Cannot open “%1” as an image</source>
        <translation>Impossible d’ouvrir « %1 » comme image</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1” (exiv2 error %2)</source>
        <translation>Impossible d’écrire les métadonnées de « %1 » (erreur exiv2 %2)</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1”</source>
        <translation>Impossible d’écrire les métadonnées de « %1 »</translation>
    </message>
</context>
<context>
    <name>ImageOptionsView</name>
    <message>
        <source>Image quality</source>
        <translation>Qualité d’image</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Taille d’image</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Format d’image</translation>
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
        <translation>La valeur doit être un entier positif</translation>
    </message>
</context>
<context>
    <name>ImageQuality</name>
    <message>
        <source>Highest</source>
        <translation>Maximale</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Bonne</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Acceptable</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Taille de fichier visée</translation>
    </message>
</context>
<context>
    <name>ImageSize</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Pourcentage</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largeur maximale</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Hauteur maximale</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Grand côté maximal</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Petit côté maximal</translation>
    </message>
</context>
<context>
    <name>InputAreaView</name>
    <message>
        <source>Input files</source>
        <translation>Fichiers d’entrée</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Choisir des fichiers…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
</context>
<context>
    <name>InputSectionView</name>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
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
        <translation>Fichier d’entrée (1)</translation>
    </message>
    <message>
        <source>Input files (%1)</source>
        <translation>Fichiers d’entrée (%1)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Arborescence</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Choisir des fichiers…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>All (mirror folder)</source>
        <translation>Tous (dossier en miroir)</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profondeur maximale</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Types de fichiers</translation>
    </message>
    <message>
        <source>File types: %1</source>
        <translation>Types de fichiers : %1</translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>InstallationManager</name>
    <message>
        <source>%1 is built for another processor.</source>
        <translation>%1 est compilé pour un autre processeur.</translation>
    </message>
    <message>
        <source>Install it with: %1</source>
        <translation>Installez-le avec : %1</translation>
    </message>
    <message>
        <source>Debian does not package it: run “npm pack gifski”, unpack the archive and copy package/bin/debian/gifski into %1.</source>
        <translation>Debian ne le fournit pas : lancez « npm pack gifski », décompressez l’archive et copiez package/bin/debian/gifski dans %1.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>The packages were not installed: %1</source>
        <translation>Les paquets n’ont pas été installés : %1</translation>
    </message>
    <message>
        <source>Installed, but %1 does not run.</source>
        <translation>Installé, mais %1 ne se lance pas.</translation>
    </message>
    <message>
        <source>Some components could not be installed.</source>
        <translation>Certains composants n’ont pas pu être installés.</translation>
    </message>
    <message>
        <source>Could not unpack %1.</source>
        <translation>Impossible de décompresser %1.</translation>
    </message>
    <message>
        <source>Needed for videos, audio and most image conversions.</source>
        <translation>Nécessaire pour les vidéos, le son et la plupart des conversions d’images.</translation>
    </message>
    <message>
        <source>Needed for PNG compression.</source>
        <translation>Nécessaire pour la compression PNG.</translation>
    </message>
    <message>
        <source>Needed for GIF output.</source>
        <translation>Nécessaire pour la sortie GIF.</translation>
    </message>
    <message>
        <source>Needed for PDF files.</source>
        <translation>Nécessaire pour les fichiers PDF.</translation>
    </message>
    <message>
        <source>Videos and most image conversions will not work until FFmpeg is installed.</source>
        <translation>Les vidéos et la plupart des conversions d’images ne fonctionneront pas tant que FFmpeg n’est pas installé.</translation>
    </message>
    <message>
        <source>PNG compression will not work until pngquant is installed.</source>
        <translation>La compression PNG ne fonctionnera pas tant que pngquant n’est pas installé.</translation>
    </message>
    <message>
        <source>GIF output will not work until gifski is installed.</source>
        <translation>La sortie GIF ne fonctionnera pas tant que gifski n’est pas installé.</translation>
    </message>
    <message>
        <source>The download of %1 did not match its pinned SHA-256 checksum and was discarded.</source>
        <translation>Le téléchargement de %1 ne correspondait pas à sa somme de contrôle SHA-256 de référence et a été supprimé.</translation>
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
        <translation>Installation des outils de compression.</translation>
    </message>
    <message>
        <source>This takes a few minutes, and you only do it once.</source>
        <translation>Cela prend quelques minutes, une seule fois.</translation>
    </message>
    <message>
        <source>Checking the tools</source>
        <translation>Vérification des outils</translation>
    </message>
    <message>
        <source>Compression tools are ready.</source>
        <translation>Les outils de compression sont prêts.</translation>
    </message>
    <message>
        <source>The setup didn’t finish.</source>
        <translation>L’installation ne s’est pas terminée.</translation>
    </message>
    <message>
        <source>Install with Package Manager</source>
        <translation>Installer avec le gestionnaire de paquets</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Install Ghostscript</source>
        <translation>Installer Ghostscript</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>Trouvé : %1</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Téléchargement…</translation>
    </message>
</context>
<context>
    <name>InstallationView</name>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Continuer sans les outils manquants</translation>
    </message>
</context>
<context>
    <name>JobFileOperations</name>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>“%1” could not be compressed, so a copy of the original took its place</source>
        <translation>Impossible de compresser « %1 » : une copie de l’original a pris sa place</translation>
    </message>
    <message>
        <source>“%1” did not get smaller, so the original was kept</source>
        <translation>« %1 » n’est pas devenu plus petit : l’original a été conservé</translation>
    </message>
</context>
<context>
    <name>JobManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
</context>
<context>
    <name>JobProcessor</name>
    <message>
        <source>%1 stopped unexpectedly</source>
        <translation>%1 s’est arrêté de façon inattendue</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for “%1”</source>
        <translation>Pas assez d’espace libre sur le disque pour « %1 »</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2</source>
        <translation>Impossible d’enregistrer « %1 » : %2</translation>
    </message>
    <message>
        <source>File format is not supported</source>
        <translation>Format de fichier non pris en charge</translation>
    </message>
    <message>
        <source>Input file does not exist</source>
        <translation>Le fichier d’entrée n’existe pas</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a PDF</source>
        <translation>Impossible de lire « %1 » comme PDF</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>Le réglage de FFmpeg est incorrect</translation>
    </message>
    <message>
        <source>A .%1 file cannot keep transparency. Choose MOV or WebM as the output format, or turn off “Preserve transparency”.</source>
        <translation>Un fichier .%1 ne peut pas garder la transparence. Choisissez MOV ou WebM comme format de sortie, ou désactivez « Conserver la transparence ».</translation>
    </message>
    <message>
        <source>The video could not be exported with its transparency</source>
        <translation>La vidéo n’a pas pu être exportée avec sa transparence</translation>
    </message>
    <message>
        <source>Retrying</source>
        <translation>Nouvel essai</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Préparation</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>%1 did not write the output file</source>
        <translation>%1 n’a pas écrit le fichier de sortie</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2)</source>
        <translation>%1 n’a pas pu créer le fichier de sortie (code de sortie %2)</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data ends before the picture does</source>
        <translation>Impossible de lire « %1 » comme une image complète : ses données s’arrêtent avant la fin de l’image</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data is damaged</source>
        <translation>Impossible de lire « %1 » comme une image complète : ses données sont endommagées</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is an animation of %n frames, and compressing it would keep only the first, so the original was kept</source>
        <translation>
            <numerusform>« %1 » est une animation de %n image, et la compresser n’en garderait que la première : l’original a été conservé</numerusform>
            <numerusform>« %1 » est une animation de %n images, et la compresser n’en garderait que la première : l’original a été conservé</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n page of “%2”</source>
        <translation>
            <numerusform>Ghostscript a écrit %1 page sur %n de « %2 »</numerusform>
            <numerusform>Ghostscript a écrit %1 des %n pages de « %2 »</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n pages of “%2”</source>
        <translation>
            <numerusform>Ghostscript a écrit %1 page sur %n de « %2 »</numerusform>
            <numerusform>Ghostscript a écrit %1 des %n pages de « %2 »</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” holds no picture to compress or convert</source>
        <translation>« %1 » ne contient aucune image à compresser ou à convertir</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its bookmarks come back to themselves</source>
        <translation>Impossible de lire « %1 » comme un PDF complet : ses signets reviennent en boucle sur eux-mêmes</translation>
    </message>
</context>
<context>
    <name>JobStatistics</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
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
        <translation>Copier</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Debug Log</source>
        <translation>Journal de débogage</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Loading log...</source>
        <translation>Chargement du journal…</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Vider le journal</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the debug log? This action cannot be undone.</source>
        <translation>Voulez-vous vraiment vider le journal de débogage ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>No log entries found.</source>
        <translation>Aucune entrée dans le journal.</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>Le fichier n’est pas un texte UTF-8 valide.</translation>
    </message>
    <message>
        <source>Error reading log file: %1</source>
        <translation>Erreur de lecture du journal : %1</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Not a regular file</source>
        <translation>Ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>La lecture du fichier a pris trop de temps</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>Aucune piste vidéo</translation>
    </message>
    <message>
        <source>No decoder for this video</source>
        <translation>Aucun décodeur pour cette vidéo</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>Le décodeur vidéo ne s’est pas ouvert</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Aucune image n’a pu être décodée</translation>
    </message>
    <message>
        <source>The frame could not be converted</source>
        <translation>L’image n’a pas pu être convertie</translation>
    </message>
    <message>
        <source>No timed data in the file</source>
        <translation>Le fichier ne contient aucune donnée horodatée</translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>Aucune piste audio</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Une liste de lecture, pas un fichier multimédia</translation>
    </message>
</context>
<context>
    <name>MenuBarIconStyle</name>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Same as taskbar</source>
        <translation>Comme dans la barre des tâches</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Main Window</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Tableau des suggestions</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Show Drop Zone</source>
        <translation>Afficher la zone de dépôt</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>MetadataCopy</name>
    <message>
        <source>Unable to create image sources</source>
        <translation>Impossible de créer les sources d’image</translation>
    </message>
    <message>
        <source>Unable to create image destination</source>
        <translation>Impossible de créer la destination d’image</translation>
    </message>
    <message>
        <source>Failed to copy image metadata</source>
        <translation>Échec de la copie des métadonnées</translation>
    </message>
    <message>
        <source>The output format cannot take image metadata</source>
        <translation>Le format de sortie ne peut pas contenir de métadonnées d’image</translation>
    </message>
</context>
<context>
    <name>MonitoringSettingsView</name>
    <message>
        <source>Auto-compress clipboard contents</source>
        <translation>Compresser automatiquement le presse-papiers</translation>
    </message>
    <message>
        <source>Tidalbyte watches the clipboard for images and supported files, compresses them automatically, and writes the result back to the clipboard. Uses Drop Zone compression settings.</source>
        <translation>Tidalbyte surveille le presse-papiers à la recherche d’images et de fichiers pris en charge, les compresse automatiquement et remet le résultat dans le presse-papiers. Utilise les réglages de compression de la zone de dépôt.</translation>
    </message>
    <message>
        <source>Add a folder to start monitoring</source>
        <translation>Ajoutez un dossier pour commencer la surveillance</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ajouter un dossier</translation>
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
        <translation>Variables disponibles :</translation>
    </message>
    <message>
        <source>{timestamp} - Current unix timestamp</source>
        <translation>{timestamp} – horodatage Unix actuel</translation>
    </message>
    <message>
        <source>{datetime} - Current date and time in &quot;yyyy-MM-dd&apos;T&apos;HHmmss&quot; format</source>
        <translation>{datetime} – date et heure actuelles au format « yyyy-MM-dd&apos;T&apos;HHmmss »</translation>
    </message>
    <message>
        <source>{date} - Current date in &quot;yyyy-MM-dd&quot; format</source>
        <translation>{date} – date actuelle au format « yyyy-MM-dd »</translation>
    </message>
    <message>
        <source>{time} - Current time in &quot;HHmmss&quot; format</source>
        <translation>{time} – heure actuelle au format « HHmmss »</translation>
    </message>
    <message>
        <source>{quality} - Quality of the output file</source>
        <translation>{quality} – qualité du fichier de sortie</translation>
    </message>
    <message>
        <source>{resolution} - Resolution of the output file</source>
        <translation>{resolution} – résolution du fichier de sortie</translation>
    </message>
</context>
<context>
    <name>NewFeedbackView</name>
    <message>
        <source>New Feedback</source>
        <translation>Nouvelle suggestion</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Describe your feedback</source>
        <translation>Décrivez votre suggestion</translation>
    </message>
    <message>
        <source>Tell us what feature you&apos;d like to see in the app. Be as detailed as possible.</source>
        <translation>Dites-nous quelle fonction vous aimeriez voir dans l’application. Soyez aussi précis que possible.</translation>
    </message>
    <message>
        <source>Example: I&apos;d like to batch compress images and videos together...</source>
        <translation>Exemple : j’aimerais compresser ensemble des images et des vidéos…</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Envoyer la suggestion</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Envoi…</translation>
    </message>
    <message>
        <source>Failed to submit request. Please try again.
</source>
        <translation>L’envoi de la demande a échoué. Veuillez réessayer.
</translation>
    </message>
    <message>
        <source>Request Submitted!</source>
        <translation>Demande envoyée !</translation>
    </message>
    <message>
        <source>Thank you for your feedback! Your feature request has been submitted and will be reviewed.</source>
        <translation>Merci pour votre suggestion ! Votre demande a été envoyée et sera examinée.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words (%1/%2)</source>
        <translation>
            <numerusform>Écrivez au moins %n mot (%1/%2)</numerusform>
            <numerusform>Écrivez au moins %n mots (%1/%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words</source>
        <translation>
            <numerusform>Écrivez au moins %n mot</numerusform>
            <numerusform>Écrivez au moins %n mots</numerusform>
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
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Étendu</translation>
    </message>
</context>
<context>
    <name>NotchView</name>
    <message numerus="yes">
        <source> file</source>
        <extracomment>Follows the number of files in the heads-up window, as in &quot;3 files&quot;.</extracomment>
        <translation>
            <numerusform> fichier</numerusform>
            <numerusform> fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> files</source>
        <translation>
            <numerusform> fichier</numerusform>
            <numerusform> fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>Renommage par IA…</translation>
    </message>
    <message>
        <source>Compression progress</source>
        <translation>Progression de la compression</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Replier</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>AI renaming</source>
        <translation>Renommage par IA</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>No files saved</source>
        <translation>Aucun fichier enregistré</translation>
    </message>
    <message>
        <source>Could not compress %1</source>
        <translation>Impossible de compresser %1</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <extracomment>Beside the failure mark of the heads-up window&apos;s result, as in &quot;2/5 files … 1 failed&quot;.</extracomment>
        <translation>
            <numerusform>%n en échec</numerusform>
            <numerusform>%n en échec</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Original kept: %1</source>
        <translation>Original conservé : %1</translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n original conservé</numerusform>
            <numerusform>%n originaux conservés</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>The heads-up window&apos;s result: where the outputs were saved, and how many originals were kept.</extracomment>
        <translation>%1 ; %2</translation>
    </message>
    <message>
        <source>Retrying at a lower quality: %1</source>
        <extracomment>The heads-up window while a video that did not get smaller is encoded again.</extracomment>
        <translation>Nouvel essai à une qualité inférieure : %1</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Enregistré sous %1</translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n original conservé</numerusform>
            <numerusform>%n originaux conservés</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folder</source>
        <translation>
            <numerusform>Enregistré dans %1 et %n autre dossier</numerusform>
            <numerusform>Enregistré dans %1 et %n autres dossiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folders</source>
        <translation>
            <numerusform>Enregistré dans %1 et %n autre dossier</numerusform>
            <numerusform>Enregistré dans %1 et %n autres dossiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OllamaRenamingProvider</name>
    <message>
        <source>Invalid Ollama URL</source>
        <translation>Adresse Ollama non valide</translation>
    </message>
    <message>
        <source>Can&apos;t reach Ollama at %1. Is it running?</source>
        <translation>Impossible de joindre Ollama à %1. Est-il lancé ?</translation>
    </message>
    <message>
        <source>Model &quot;%1&quot; not found. Try: ollama pull %1</source>
        <translation>Modèle « %1 » introuvable. Essayez : ollama pull %1</translation>
    </message>
    <message>
        <source>Ollama error (HTTP %1): %2</source>
        <translation>Erreur d’Ollama (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>Failed to parse Ollama response</source>
        <translation>Impossible de lire la réponse d’Ollama</translation>
    </message>
    <message>
        <source>Empty response from Ollama</source>
        <translation>Réponse vide d’Ollama</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>OnDropBehavior</name>
    <message>
        <source>Replace current files</source>
        <translation>Remplacer les fichiers actuels</translation>
    </message>
    <message>
        <source>Append new files</source>
        <translation>Ajouter les nouveaux fichiers</translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Drop Zone</source>
        <translation>Zone de dépôt</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Save settings you like and reuse them in one click.</source>
        <translation>Enregistrez les réglages que vous aimez et réutilisez-les en un clic.</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Surveillance de dossiers</translation>
    </message>
    <message>
        <source>Auto-compress anything added to a folder.</source>
        <translation>Compressez automatiquement tout ce qui arrive dans un dossier.</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <source>Copy a file or screenshot, paste it smaller.</source>
        <translation>Copiez un fichier ou une capture d’écran, collez-le plus léger.</translation>
    </message>
    <message>
        <source>Video to GIF</source>
        <translation>Vidéo en GIF</translation>
    </message>
    <message>
        <source>Turn any clip into a lightweight GIF.</source>
        <translation>Transformez n’importe quel extrait en GIF léger.</translation>
    </message>
    <message>
        <source>Drag files to the top of the screen to compress them without opening the app.</source>
        <translation>Glissez des fichiers vers le haut de l’écran pour les compresser sans ouvrir l’application.</translation>
    </message>
</context>
<context>
    <name>OnboardingStep</name>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>then</source>
        <extracomment>Read aloud for the arrow between two steps of the first start.</extracomment>
        <translation>puis</translation>
    </message>
</context>
<context>
    <name>OpenAIModelPricingView</name>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>≈ 1,000 images</source>
        <translation>≈ 1 000 images</translation>
    </message>
    <message>
        <source>Input and output are OpenAI&apos;s standard rates per 1M tokens. Image estimates assume a 512px image, the naming prompt, and a short reply, so actual cost varies.</source>
        <translation>Entrée et sortie sont les tarifs standard d’OpenAI pour 1 M de jetons. L’estimation suppose une image de 512 px, la consigne de nommage et une réponse courte : le coût réel varie.</translation>
    </message>
    <message>
        <source>OpenAI pricing</source>
        <translation>Tarifs OpenAI</translation>
    </message>
</context>
<context>
    <name>OpenAIRenamingProvider</name>
    <message>
        <source>Invalid API URL</source>
        <translation>Adresse d’API non valide</translation>
    </message>
    <message>
        <source>Network error — check your connection</source>
        <translation>Erreur réseau — vérifiez votre connexion</translation>
    </message>
    <message>
        <source>Rate limit exceeded</source>
        <translation>Limite de requêtes dépassée</translation>
    </message>
    <message>
        <source>Invalid API key</source>
        <translation>Clé d’API non valide</translation>
    </message>
    <message>
        <source>API error (HTTP %1): %2</source>
        <translation>Erreur d’API (HTTP %1) : %2</translation>
    </message>
    <message>
        <source>Failed to parse API response</source>
        <translation>Impossible de lire la réponse de l’API</translation>
    </message>
    <message>
        <source>Empty response from API</source>
        <translation>Réponse vide de l’API</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>OptionsFormView</name>
    <message>
        <source>💛 Enjoy the app? Please review us on Product Hunt ↗</source>
        <translation>💛 L’application vous plaît ? Donnez-nous votre avis sur Product Hunt ↗</translation>
    </message>
    <message>
        <source>Open documentation</source>
        <translation>Ouvrir la documentation</translation>
    </message>
    <message>
        <source>Setup PDF compression</source>
        <translation>Configurer la compression PDF</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Mirror folder</source>
        <translation>Dossier en miroir</translation>
    </message>
</context>
<context>
    <name>OutputFolderChecks</name>
    <message>
        <source>Choose where to create the mirrored folder</source>
        <translation>Choisir où créer le dossier en miroir</translation>
    </message>
    <message>
        <source>Choose a different destination</source>
        <translation>Choisir une autre destination</translation>
    </message>
    <message>
        <source>The mirrored folder can&apos;t be created inside the folder being compressed. Choose a destination outside it.</source>
        <translation>Le dossier en miroir ne peut pas être créé dans le dossier compressé. Choisissez une destination en dehors.</translation>
    </message>
    <message>
        <source>Invalid folder name</source>
        <translation>Nom de dossier non valide</translation>
    </message>
    <message>
        <source>The folder name can&apos;t contain &quot;/&quot; or be &quot;..&quot;.</source>
        <translation>Le nom du dossier ne peut pas contenir « / » ni être « .. ».</translation>
    </message>
</context>
<context>
    <name>OutputRow</name>
    <message>
        <source>Original kept</source>
        <translation>Original conservé</translation>
    </message>
    <message>
        <source>Reduced</source>
        <extracomment>Before the bytes saved, as in &quot;Reduced 1.2 MB&quot;.</extracomment>
        <translation>Gagnés</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>Renommage par IA…</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>Taille visée non atteinte</translation>
    </message>
</context>
<context>
    <name>OutputSectionView</name>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Change folder</source>
        <translation>Changer de dossier</translation>
    </message>
    <message>
        <source>Remove input files</source>
        <translation>Supprimer les fichiers d’entrée</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Supprimer le fichier d’entrée</translation>
    </message>
    <message>
        <source>Sleep when finished</source>
        <translation>Veille à la fin</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the output files</source>
        <translation>Copier les fichiers de sortie</translation>
    </message>
    <message>
        <source>Output files</source>
        <translation>Fichiers de sortie</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>Taille visée non atteinte</translation>
    </message>
    <message>
        <source>Time taken</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Output files (%1)</source>
        <translation>Fichiers de sortie (%1)</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Fichier de sortie</translation>
    </message>
    <message>
        <source>Input is already well-optimized, so the original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>Le fichier est déjà bien optimisé : l’original a été conservé. Essayez une qualité ou une résolution plus basse pour un fichier plus petit.</translation>
    </message>
    <message>
        <source>Input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>Le fichier est déjà bien optimisé. Essayez une qualité ou une résolution plus basse pour une sortie plus petite.</translation>
    </message>
    <message>
        <source>Size reduced</source>
        <translation>Taille gagnée</translation>
    </message>
    <message>
        <source>Total size reduced</source>
        <translation>Taille gagnée au total</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Copié !</translation>
    </message>
    <message>
        <source>Cancelled: the file was not processed</source>
        <translation>Annulé : le fichier n’a pas été traité</translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized, so its original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>
            <numerusform>%n fichier est déjà bien optimisé : son original a été conservé. Essayez une qualité ou une résolution plus basse pour un fichier plus petit.</numerusform>
            <numerusform>%n fichiers sont déjà bien optimisés : leurs originaux ont été conservés. Essayez une qualité ou une résolution plus basse pour des fichiers plus petits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized, so their originals were kept. Try lower quality or resolution for smaller files.</source>
        <translation>
            <numerusform>%n fichier est déjà bien optimisé : son original a été conservé. Essayez une qualité ou une résolution plus basse pour un fichier plus petit.</numerusform>
            <numerusform>%n fichiers sont déjà bien optimisés : leurs originaux ont été conservés. Essayez une qualité ou une résolution plus basse pour des fichiers plus petits.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n fichier est déjà bien optimisé. Essayez une qualité ou une résolution plus basse pour une sortie plus petite.</numerusform>
            <numerusform>%n fichiers sont déjà bien optimisés. Essayez une qualité ou une résolution plus basse pour une sortie plus petite.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n fichier est déjà bien optimisé. Essayez une qualité ou une résolution plus basse pour une sortie plus petite.</numerusform>
            <numerusform>%n fichiers sont déjà bien optimisés. Essayez une qualité ou une résolution plus basse pour une sortie plus petite.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n of %1 files were not processed</source>
        <translation>
            <numerusform>Annulé : %n fichier sur %1 n’a pas été traité</numerusform>
            <numerusform>Annulé : %n fichiers sur %1 n’ont pas été traités</numerusform>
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
        <translation>Chemin de Ghostscript</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Appliquer %1</translation>
    </message>
    <message>
        <source>Ghostscript is installed</source>
        <translation>Ghostscript est installé</translation>
    </message>
    <message>
        <source>Ghostscript path is not set. Please install Ghostscript and set the path in order to compress PDF files.</source>
        <translation>Le chemin de Ghostscript n’est pas défini. Installez Ghostscript et indiquez son chemin pour compresser des PDF.</translation>
    </message>
    <message>
        <source>Read the docs</source>
        <translation>Lire la documentation</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Utiliser %1</translation>
    </message>
    <message>
        <source>Install Ghostscript via Homebrew</source>
        <translation>Installer Ghostscript avec Homebrew</translation>
    </message>
    <message>
        <source>Ghostscript is being installed</source>
        <translation>Installation de Ghostscript en cours</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer&lt;/b&gt;: Tidalbyte does not own or distribute Ghostscript (%1). Ghostscript is installed separately on your device. Tidalbyte only uses Ghostscript to compress PDF files.</source>
        <translation>&lt;b&gt;Avertissement&lt;/b&gt; : Tidalbyte ne possède ni ne distribue Ghostscript (%1). Ghostscript est installé séparément sur votre appareil. Tidalbyte l’utilise uniquement pour compresser des fichiers PDF.</translation>
    </message>
    <message>
        <source>Install it from your distribution: %1</source>
        <translation>Installez-le depuis votre distribution : %1</translation>
    </message>
</context>
<context>
    <name>PDFDrawingCheck</name>
    <message>
        <source>Page %1 of the compressed “%2” could not be drawn to be compared with the original, so the original was kept</source>
        <translation>La page %1 de « %2 » compressé n’a pas pu être dessinée pour être comparée à l’original : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how page %2 looks, so the original was kept</source>
        <translation>Compresser « %1 » changerait l’aspect de la page %2 : l’original a été conservé</translation>
    </message>
</context>
<context>
    <name>PDFQuality</name>
    <message>
        <source>Best</source>
        <translation>Meilleure</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Équilibrée</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Basse</translation>
    </message>
</context>
<context>
    <name>PDFStructureCheck</name>
    <message>
        <source>“%1” needs a password to be opened, so it cannot be compressed</source>
        <translation>« %1 » ne s’ouvre qu’avec un mot de passe : il ne peut donc pas être compressé</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: the file ends before its structure does</source>
        <translation>« %1 » ne peut pas être lu comme un PDF complet : le fichier s’arrête avant sa structure</translation>
    </message>
    <message>
        <source>“%1” is a PDF/A document, and compressing it would make it a plain PDF, so the original was kept</source>
        <translation>« %1 » est un document PDF/A, et le compresser en ferait un PDF ordinaire : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its form fields, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses champs de formulaire : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its bookmarks, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses signets : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its links, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses liens : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose text of page %2 that search and copy find, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre du texte de la page %2 que la recherche et la copie trouvent : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lift its restrictions on printing, copying or changing it, so the original was kept</source>
        <translation>Compresser « %1 » lèverait ses restrictions d’impression, de copie ou de modification : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its attached files, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses fichiers joints : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its annotations (%2), so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses annotations (%2) : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its layers, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses calques : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the named places that links into it use, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre les destinations nommées qu’utilisent les liens vers ce fichier : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the tags that screen readers follow, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre les balises que suivent les lecteurs d’écran : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would change its title, so the original was kept</source>
        <translation>Compresser « %1 » changerait son titre : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose what its links do (%2), so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ce que font ses liens (%2) : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its page transitions, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses transitions de page : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how it opens (%2), so the original was kept</source>
        <translation>Compresser « %1 » changerait la façon dont il s’ouvre (%2) : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the language it states, which screen readers use, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre la langue qu’il indique, qu’utilisent les lecteurs d’écran : l’original a été conservé</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its document scripts, so the original was kept</source>
        <translation>Compresser « %1 » ferait perdre ses scripts de document : l’original a été conservé</translation>
    </message>
    <message>
        <source>pdftotext (poppler-utils) is not installed, so the text of “%1” that search and copy find could not be compared with a compressed file, and the original was kept</source>
        <translation>pdftotext (poppler-utils) n’est pas installé : le texte de « %1 » que la recherche et la copie trouvent n’a pas pu être comparé à un fichier compressé, et l’original a été conservé</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find took too long to read to be compared with the compressed file, so the original was kept</source>
        <translation>Le texte de « %1 » que la recherche et la copie trouvent a pris trop de temps à lire pour être comparé au fichier compressé : l’original a été conservé</translation>
    </message>
    <message>
        <source>going to page %1</source>
        <translation>aller à la page %1</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its page tree names pages the file does not hold</source>
        <translation>« %1 » ne peut pas être lu comme un PDF complet : son arbre des pages désigne des pages que le fichier ne contient pas</translation>
    </message>
    <message>
        <source>“%1” could not be read whole, so what compressing it would lose could not be checked, and the original was kept</source>
        <translation>« %1 » n’a pas pu être lu en entier : ce que la compression ferait perdre n’a pas pu être vérifié, et l’original a été conservé</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find could not be read to be compared with the compressed file, so the original was kept</source>
        <translation>Le texte de « %1 » que la recherche et la copie trouvent n’a pas pu être lu pour être comparé au fichier compressé : l’original a été conservé</translation>
    </message>
</context>
<context>
    <name>PdfOptionsView</name>
    <message>
        <source>PDF quality</source>
        <translation>Qualité PDF</translation>
    </message>
</context>
<context>
    <name>PdfPages</name>
    <message>
        <source>“%1” could not be found</source>
        <translation>« %1 » est introuvable</translation>
    </message>
    <message>
        <source>“%1” is protected by a password</source>
        <translation>« %1 » est protégé par un mot de passe</translation>
    </message>
    <message>
        <source>“%1” is not a readable PDF document</source>
        <translation>« %1 » n’est pas un document PDF lisible</translation>
    </message>
    <message>
        <source>“%1” has no page %2</source>
        <translation>« %1 » n’a pas de page %2</translation>
    </message>
    <message>
        <source>Cannot draw page %1 of “%2”</source>
        <translation>Impossible de dessiner la page %1 de « %2 »</translation>
    </message>
</context>
<context>
    <name>PdfPagesView</name>
    <message>
        <source>This PDF cannot be shown</source>
        <translation>Ce PDF ne peut pas être affiché</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsButton</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Réglages propres à ce fichier</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsPopover</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Réglages propres à ce fichier</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Qualité PDF</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Qualité EPUB</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>Non pris en charge</translation>
    </message>
    <message>
        <source>Reset to global settings</source>
        <translation>Revenir aux réglages globaux</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Qualité du GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensions du GIF</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Résolution vidéo</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Conserver la transparence</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Supprimer le son</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualité d’image</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Taille d’image</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Format d’image</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>FPS %1</source>
        <translation>IPS %1</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>IPS</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Taille de fichier visée</translation>
    </message>
</context>
<context>
    <name>PresetEditorSheet</name>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valeur non valide</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Saisissez un nom pour ce préréglage.</translation>
    </message>
    <message>
        <source>Edit Preset</source>
        <translation>Modifier le préréglage</translation>
    </message>
</context>
<context>
    <name>PresetEditorView</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualité d’image</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Format d’image</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Taille d’image</translation>
    </message>
    <message>
        <source>Size value</source>
        <translation>Valeur de taille</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Résolution vidéo</translation>
    </message>
    <message>
        <source>Resolution value</source>
        <translation>Valeur de résolution</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Supprimer le son</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>GIF quality</source>
        <translation>Qualité du GIF</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>GIF dimension</source>
        <translation>Dimensions du GIF</translation>
    </message>
    <message>
        <source>Dimension value</source>
        <translation>Valeur des dimensions</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>Qualité PDF</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>Qualité EPUB</translation>
    </message>
</context>
<context>
    <name>PresetPickerView</name>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save current settings as preset</source>
        <translation>Enregistrer les réglages actuels comme préréglage</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Intégrés</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Mes préréglages</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Saisissez un nom pour ce préréglage.</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Nom du préréglage</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Type a name to save the preset.</source>
        <translation>Saisissez un nom pour enregistrer le préréglage.</translation>
    </message>
</context>
<context>
    <name>PresetSettingsView</name>
    <message>
        <source>Built-in Presets</source>
        <translation>Préréglages intégrés</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Mes préréglages</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>No saved presets yet. Use the Save button next to the Preset picker to save your current settings.</source>
        <translation>Aucun préréglage enregistré. Utilisez le bouton Enregistrer à côté du choix de préréglage pour garder vos réglages actuels.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Voulez-vous vraiment supprimer « %1 » ?</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PreviewTile</name>
    <message>
        <source>Unable to load file</source>
        <translation>Impossible de charger le fichier</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Stopped by the user</source>
        <translation>Arrêté par l’utilisateur</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s and was stopped</source>
        <translation>%1 n’a pas fini en %2 s et a été arrêté</translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minute and was stopped.</source>
        <translation>
            <numerusform>%1 n’a pas progressé pendant %n minute et a été arrêté.</numerusform>
            <numerusform>%1 n’a pas progressé pendant %n minutes et a été arrêté.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minutes and was stopped.</source>
        <translation>
            <numerusform>%1 n’a pas progressé pendant %n minute et a été arrêté.</numerusform>
            <numerusform>%1 n’a pas progressé pendant %n minutes et a été arrêté.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s and was stopped.</source>
        <translation>%1 n’a pas progressé pendant %2 s et a été arrêté.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 MB of memory and was stopped.</source>
        <translation>%1 a eu besoin de plus de %2 Mo de mémoire et a été arrêté.</translation>
    </message>
</context>
<context>
    <name>ProgressParser</name>
    <message>
        <source>Compressing</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is available</source>
        <translation>Tidalbyte %1 est disponible</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Vous avez la version %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Ouvrir la page de téléchargement</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>Impossible de rechercher des mises à jour</translation>
    </message>
    <message>
        <source>You&apos;re up to date!</source>
        <translation>Vous êtes à jour !</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is the newest version.</source>
        <translation>Tidalbyte %1 est la version la plus récente.</translation>
    </message>
</context>
<context>
    <name>ReaderProcess</name>
    <message>
        <source>the reader did not start</source>
        <translation>le lecteur n’a pas démarré</translation>
    </message>
</context>
<context>
    <name>ReaderStop</name>
    <message numerus="yes">
        <source>“%1” could not be read: its reader was still busy after %n seconds.</source>
        <translation>
            <numerusform>« %1 » n’a pas pu être lu : son lecteur était encore occupé après %n seconde.</numerusform>
            <numerusform>« %1 » n’a pas pu être lu : son lecteur était encore occupé après %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” needs more memory than %2 MB to open.</source>
        <translation>« %1 » a besoin de plus de %2 Mo de mémoire pour être ouvert.</translation>
    </message>
    <message>
        <source>Reading “%1” was stopped.</source>
        <translation>La lecture de « %1 » a été arrêtée.</translation>
    </message>
    <message>
        <source>“%1” could not be read: its reader stopped.</source>
        <translation>« %1 » n’a pas pu être lu : son lecteur s’est arrêté.</translation>
    </message>
</context>
<context>
    <name>RelativeTimeText</name>
    <message>
        <source>in %1</source>
        <translation>dans %1</translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>il y a %1</translation>
    </message>
    <message numerus="yes">
        <source>%n yr.</source>
        <translation>
            <numerusform>%n an</numerusform>
            <numerusform>%n ans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mo.</source>
        <translation>
            <numerusform>%n mois</numerusform>
            <numerusform>%n mois</numerusform>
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
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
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
        <translation>En attente</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Acceptée</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Refusée</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <source>Testflight</source>
        <translation>Testflight</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>En cours</translation>
    </message>
</context>
<context>
    <name>RevealOutputButton</name>
    <message>
        <source>Reveal</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Show the outputs in the file manager</source>
        <translation>Afficher les sorties dans le gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>RunControlsView</name>
    <message>
        <source>Cancel all</source>
        <translation>Tout annuler</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Pause after current file</source>
        <translation>Pause après le fichier en cours</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Pausing after current file...</source>
        <translation>Pause après le fichier en cours…</translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n file)</source>
        <translation>
            <numerusform>Reprendre (%n fichier)</numerusform>
            <numerusform>Reprendre (%n fichiers)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n files)</source>
        <translation>
            <numerusform>Reprendre (%n fichier)</numerusform>
            <numerusform>Reprendre (%n fichiers)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files</source>
        <comment>the file being compressed of all</comment>
        <translation>
            <numerusform>%1/%n fichier</numerusform>
            <numerusform>%1/%n fichiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFailuresView</name>
    <message>
        <source>The file failed</source>
        <translation>Le fichier a échoué</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… et %n autre</numerusform>
            <numerusform>… et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Détails de %1</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files failed</source>
        <translation>
            <numerusform>%n fichier sur %1 a échoué</numerusform>
            <numerusform>%n fichiers sur %1 ont échoué</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFeedback</name>
    <message>
        <source>Compression finished 🎉</source>
        <translation>Compression terminée 🎉</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This EPUB is copy-protected</source>
        <translation>Cet EPUB est protégé contre la copie</translation>
    </message>
    <message>
        <source>

Use a DRM-free EPUB instead — for example a book you exported yourself, or one sold without copy protection.</source>
        <translation>

Utilisez plutôt un EPUB sans DRM, par exemple un livre que vous avez exporté vous-même ou vendu sans protection.</translation>
    </message>
    <message>
        <source>Compression failed</source>
        <translation>Échec de la compression</translation>
    </message>
    <message>
        <source>

Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>

Ghostscript est nécessaire pour compresser les PDF. Si vous ne l’avez pas encore installé, consultez notre guide.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Ouvrir le guide</translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n fichier enregistré dans %1. Cliquez pour l’ouvrir dans le gestionnaire de fichiers</numerusform>
            <numerusform>%n fichiers enregistrés dans %1. Cliquez pour les ouvrir dans le gestionnaire de fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n fichier enregistré dans %1. Cliquez pour l’ouvrir dans le gestionnaire de fichiers</numerusform>
            <numerusform>%n fichiers enregistrés dans %1. Cliquez pour les ouvrir dans le gestionnaire de fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file could not be compressed</source>
        <translation>
            <numerusform>%n fichier n’a pas pu être compressé</numerusform>
            <numerusform>%n fichiers n’ont pas pu être compressés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be compressed</source>
        <translation>
            <numerusform>%n fichier n’a pas pu être compressé</numerusform>
            <numerusform>%n fichiers n’ont pas pu être compressés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1</source>
        <translation>
            <numerusform>%n fichier enregistré dans %1</numerusform>
            <numerusform>%n fichiers enregistrés dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1</source>
        <translation>
            <numerusform>%n fichier enregistré dans %1</numerusform>
            <numerusform>%n fichiers enregistrés dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n original conservé</numerusform>
            <numerusform>%n originaux conservés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n original conservé</numerusform>
            <numerusform>%n originaux conservés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n a échoué</numerusform>
            <numerusform>%n ont échoué</numerusform>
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
        <translation>%1. Cliquez pour les ouvrir dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>No file got smaller</source>
        <translation>Aucun fichier n’est devenu plus petit</translation>
    </message>
</context>
<context>
    <name>RunSummaryView</name>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gagnés</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>dans %1</translation>
    </message>
    <message>
        <source>  (original kept)</source>
        <translation>  (original conservé)</translation>
    </message>
</context>
<context>
    <name>SVGProcessor</name>
    <message>
        <source>Failed to initialize SVG</source>
        <translation>Impossible d’initialiser le SVG</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>Impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>SVG cannot be converted to %1</source>
        <translation>Le SVG ne peut pas être converti en %1</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>Impossible de dessiner « %1 » en %2 × %3 pixels</translation>
    </message>
    <message>
        <source>Cannot encode “%1” as JPEG</source>
        <translation>Impossible d’encoder « %1 » en JPEG</translation>
    </message>
    <message>
        <source>Failed to initialize PNG</source>
        <translation>Impossible d’initialiser le PNG</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>File Management</source>
        <translation>Gestion des fichiers</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Surveillance de dossiers</translation>
    </message>
    <message>
        <source>Drop Zone</source>
        <translation>Zone de dépôt</translation>
    </message>
    <message>
        <source>PDF Compression</source>
        <translation>Compression PDF</translation>
    </message>
    <message>
        <source>AI Renaming</source>
        <translation>Renommage par IA</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Remerciements</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>SettingsV2View</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Keyboard shortcut</source>
        <translation>Raccourci clavier</translation>
    </message>
</context>
<context>
    <name>SingleFilePreviewView</name>
    <message>
        <source>Loading…</source>
        <translation>Chargement…</translation>
    </message>
</context>
<context>
    <name>SleepCountdown</name>
    <message>
        <source>Putting computer to sleep</source>
        <translation>Mise en veille de l’ordinateur</translation>
    </message>
    <message>
        <source>Sleep Now</source>
        <translation>Mettre en veille</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message numerus="yes">
        <source>Your computer will go to sleep in %n seconds.</source>
        <translation>
            <numerusform>Votre ordinateur se mettra en veille dans %n seconde.</numerusform>
            <numerusform>Votre ordinateur se mettra en veille dans %n secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SoundArguments</name>
    <message>
        <source>“%1” has sound of %2 channels, more than the output’s sound format (%3) holds: it was left as it is rather than mixing its channels together</source>
        <translation>« %1 » a un son à %2 canaux, plus que n’en accepte le format sonore de sortie (%3) : il a été laissé tel quel plutôt que de mélanger ses canaux</translation>
    </message>
    <message>
        <source>“%1” has sound in the layout %2, whose speakers the output’s sound format (%3) has no places for: it was left as it is rather than playing its channels from other speakers</source>
        <translation>« %1 » a un son en disposition %2, dont les haut-parleurs n’ont pas de place dans le format sonore de sortie (%3) : il a été laissé tel quel plutôt que de diffuser ses canaux sur d’autres haut-parleurs</translation>
    </message>
</context>
<context>
    <name>StartView</name>
    <message>
        <source>Welcome to</source>
        <translation>Bienvenue dans</translation>
    </message>
    <message>
        <source>Make videos, images, GIFs, and PDFs smaller.</source>
        <translation>Rendez vos vidéos, images, GIF et PDF plus légers.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Restart to apply language?</source>
        <translation>Redémarrer pour appliquer la langue ?</translation>
    </message>
    <message>
        <source>Restart Tidalbyte to use the new language.</source>
        <translation>Redémarrez Tidalbyte pour utiliser la nouvelle langue.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
</context>
<context>
    <name>SubfolderProcessing</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
</context>
<context>
    <name>SvgDocument</name>
    <message>
        <source>“%1” is not a readable SVG document</source>
        <translation>« %1 » n’est pas un document SVG lisible</translation>
    </message>
    <message>
        <source>“%1” has no drawing size</source>
        <translation>« %1 » n’a pas de taille de dessin</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>Impossible de dessiner « %1 » en %2 × %3 pixels</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: out of memory</source>
        <translation>Impossible de dessiner « %1 » : mémoire insuffisante</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: %2</source>
        <translation>Impossible de dessiner « %1 » : %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>“%1” is too large to open (more than %2 MB of SVG text)</source>
        <translation>« %1 » est trop grand pour être ouvert (plus de %2 Mo de texte SVG)</translation>
    </message>
    <message>
        <source>“%1” is too large to open (not enough memory to read it)</source>
        <translation>« %1 » est trop grand pour être ouvert (mémoire insuffisante pour le lire)</translation>
    </message>
</context>
<context>
    <name>TIFFProcessor</name>
    <message>
        <source>Failed to initialize TIFF</source>
        <translation>Impossible d’initialiser le TIFF</translation>
    </message>
    <message>
        <source>Failed to initialize TIFF: </source>
        <translation>Impossible d’initialiser le TIFF : </translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Remove tag</source>
        <translation>Retirer l’étiquette</translation>
    </message>
</context>
<context>
    <name>TargetSizeRow</name>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Taille de fichier visée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>TargetVideoFPS</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
    </message>
</context>
<context>
    <name>TiffWriter</name>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>no image</source>
        <translation>aucune image</translation>
    </message>
    <message>
        <source>cannot create the file</source>
        <translation>impossible de créer le fichier</translation>
    </message>
    <message>
        <source>the data could not be written</source>
        <translation>les données n’ont pas pu être écrites</translation>
    </message>
</context>
<context>
    <name>ToolPaths</name>
    <message>
        <source>gifski is not installed, and GIF output needs it. Choose Help ▸ Install Missing Tools to download it.</source>
        <translation>gifski n’est pas installé et la sortie GIF en a besoin. Choisissez Aide ▸ Installer les outils manquants pour le télécharger.</translation>
    </message>
    <message>
        <source>pngquant is not installed, and PNG compression needs it. Install it with: %1</source>
        <translation>pngquant n’est pas installé et la compression PNG en a besoin. Installez-le avec : %1</translation>
    </message>
    <message>
        <source>Ghostscript is not installed, and PDF compression needs it. Install it with: %1</source>
        <translation>Ghostscript n’est pas installé et la compression PDF en a besoin. Installez-le avec : %1</translation>
    </message>
    <message>
        <source>FFmpeg is not installed, and this conversion needs it. Install it with: %1</source>
        <translation>FFmpeg n’est pas installé et cette conversion en a besoin. Installez-le avec : %1</translation>
    </message>
</context>
<context>
    <name>ToolProcess</name>
    <message>
        <source>The GIF encoder did not keep every frame</source>
        <translation>L’encodeur GIF n’a pas conservé toutes les images</translation>
    </message>
    <message>
        <source>The frames of the GIF could not be read</source>
        <translation>Les images du GIF n’ont pas pu être lues</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The file does not exist</source>
        <translation>Le fichier n’existe pas</translation>
    </message>
    <message>
        <source>The Trash cannot take this file</source>
        <translation>La corbeille ne peut pas recevoir ce fichier</translation>
    </message>
    <message>
        <source>The file is still in its place</source>
        <translation>Le fichier est toujours à sa place</translation>
    </message>
    <message>
        <source>The Trash cannot take this file: %1</source>
        <translation>La corbeille ne peut pas recevoir ce fichier : %1</translation>
    </message>
    <message>
        <source>The file is on another file system than the Trash</source>
        <translation>Le fichier est sur un autre système de fichiers que la corbeille</translation>
    </message>
    <message>
        <source>The Trash has no free name for this file</source>
        <translation>La corbeille n’a plus de nom libre pour ce fichier</translation>
    </message>
</context>
<context>
    <name>TrimBar</name>
    <message>
        <source>Trim</source>
        <translation>Découper</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Trim video</source>
        <translation>Découper la vidéo</translation>
    </message>
</context>
<context>
    <name>UpdateDependenciesView</name>
    <message>
        <source>Not Now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Continuer sans les outils manquants</translation>
    </message>
</context>
<context>
    <name>UpdateFeedReader</name>
    <message>
        <source>The update feed is not readable.</source>
        <translation>Le flux de mises à jour est illisible.</translation>
    </message>
    <message>
        <source>An update check is already running.</source>
        <translation>Une recherche de mises à jour est déjà en cours.</translation>
    </message>
    <message>
        <source>The update feed did not answer in time.</source>
        <translation>Le flux de mises à jour n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The update feed is larger than any feed can be.</source>
        <translation>Le flux de mises à jour est plus volumineux qu’un flux ne peut l’être.</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsV2View</name>
    <message>
        <source>Automatically check for updates</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Version actuelle : %1</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Tidalbyte only tells you about a new version; you download it yourself from the page it names.</source>
        <translation>Tidalbyte vous signale seulement une nouvelle version ; vous la téléchargez vous-même depuis la page indiquée.</translation>
    </message>
</context>
<context>
    <name>UpvoteButton</name>
    <message>
        <source>Remove your upvote</source>
        <translation>Retirer votre vote</translation>
    </message>
    <message>
        <source>Upvote</source>
        <translation>Voter</translation>
    </message>
    <message numerus="yes">
        <source>%n upvote</source>
        <translation>
            <numerusform>%n vote</numerusform>
            <numerusform>%n votes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n upvotes</source>
        <translation>
            <numerusform>%n vote</numerusform>
            <numerusform>%n votes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VantaflowApp</name>
    <message>
        <source>About Tidalbyte</source>
        <translation>À propos de Tidalbyte</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Historique de compression</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Tableau des suggestions</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>📘 Documentation</source>
        <translation>📘 Documentation</translation>
    </message>
    <message>
        <source>📝 Changelog</source>
        <translation>📝 Notes de version</translation>
    </message>
    <message>
        <source>📨 Submit Feedback</source>
        <translation>📨 Envoyer une suggestion</translation>
    </message>
    <message>
        <source>💬 Join Telegram community</source>
        <translation>💬 Rejoindre la communauté Telegram</translation>
    </message>
    <message>
        <source>💌 Email </source>
        <translation>💌 E-mail </translation>
    </message>
    <message>
        <source>Debug Log…</source>
        <translation>Journal de débogage…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>© 2026 The Tidalbyte developers. All rights reserved.</source>
        <translation>© 2026 Les développeurs de Tidalbyte. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Install Missing Tools…</source>
        <translation>Installer les outils manquants…</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: %1</source>
        <translation>L’image collée n’a pas été récupérée : %1</translation>
    </message>
    <message>
        <source>it could not be read as a picture</source>
        <translation>elle n’a pas pu être lue comme une image</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: it could not be saved as a file</source>
        <translation>L’image collée n’a pas été récupérée : elle n’a pas pu être enregistrée dans un fichier</translation>
    </message>
</context>
<context>
    <name>VideoDecoder::State</name>
    <message>
        <source>Not a regular file</source>
        <translation>Ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Une liste de lecture, pas un fichier multimédia</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Aucune image n’a pu être décodée</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>Aucune piste vidéo</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>Le décodeur vidéo ne s’est pas ouvert</translation>
    </message>
</context>
<context>
    <name>VideoDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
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
        <translation>Largeur maximale</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Hauteur maximale</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Grand côté maximal</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Petit côté maximal</translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Comme l’entrée</translation>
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
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Résolution vidéo</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>La valeur doit être un entier positif</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>IPS</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>Qualité du GIF</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>Dimensions du GIF</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Conserver la transparence</translation>
    </message>
    <message>
        <source>Checking audio track...</source>
        <translation>Vérification de la piste audio…</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Supprimer le son</translation>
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
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>This video cannot be shown</source>
        <translation>Cette vidéo ne peut pas être affichée</translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>Highest</source>
        <translation>Maximale</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Bonne</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Acceptable</translation>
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
        <translation>Taille du fichier</translation>
    </message>
    <message>
        <source>Custom (%1)</source>
        <translation>Personnalisé (%1)</translation>
    </message>
</context>
<context>
    <name>WatchSetting</name>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Video and image</source>
        <translation>Vidéo et image</translation>
    </message>
</context>
<context>
    <name>WatchSettingCell</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>WatchSettingView</name>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Appliquer %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Type de fichier</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Qualité vidéo</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Résolution vidéo</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Supprimer le son</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Qualité d’image</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Format d’image</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Taille d’image</translation>
    </message>
    <message>
        <source>Image size value</source>
        <translation>Valeur de taille d’image</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Profondeur maximale</translation>
    </message>
    <message>
        <source>Wait for file to finish writing</source>
        <translation>Attendre la fin de l’écriture du fichier</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Supprimer le fichier d’entrée</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Nom du dossier</translation>
    </message>
    <message>
        <source>Custom output folder</source>
        <translation>Dossier de sortie personnalisé</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Format du nom des fichiers de sortie</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Valeur non valide</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>Valeur trop grande</translation>
    </message>
    <message>
        <source>Value must be between 0 and 60</source>
        <translation>La valeur doit être comprise entre 0 et 60</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>La valeur doit être un entier positif</translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n second.</source>
        <translation>
            <numerusform>Attendre que la taille du fichier n’ait pas changé pendant ce nombre de secondes avant de compresser. Utile pour les transferts réseau où les fichiers arrivent par morceaux. Même à 0, un fichier attend %n seconde.</numerusform>
            <numerusform>Attendre que la taille du fichier n’ait pas changé pendant ce nombre de secondes avant de compresser. Utile pour les transferts réseau où les fichiers arrivent par morceaux. Même à 0, un fichier attend %n secondes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n seconds.</source>
        <translation>
            <numerusform>Attendre que la taille du fichier n’ait pas changé pendant ce nombre de secondes avant de compresser. Utile pour les transferts réseau où les fichiers arrivent par morceaux. Même à 0, un fichier attend %n seconde.</numerusform>
            <numerusform>Attendre que la taille du fichier n’ait pas changé pendant ce nombre de secondes avant de compresser. Utile pour les transferts réseau où les fichiers arrivent par morceaux. Même à 0, un fichier attend %n secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watcher</name>
    <message>
        <source>Files in a watched folder were left out</source>
        <translation>Des fichiers d’un dossier surveillé ont été laissés de côté</translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n file(s) whose names are not UTF-8 could not be reached under another name and were left as they are: %2</source>
        <translation>
            <numerusform>Dans « %1 », %n fichier dont le nom n’est pas en UTF-8 n’a pas pu être atteint sous un autre nom et a été laissé tel quel : %2</numerusform>
            <numerusform>Dans « %1 », %n fichiers dont les noms ne sont pas en UTF-8 n’ont pas pu être atteints sous un autre nom et ont été laissés tels quels : %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n item(s) have paths longer than the %2 bytes Linux opens and were left as they are: %3</source>
        <translation>
            <numerusform>Dans « %1 », %n élément a un chemin qui dépasse les %2 octets que Linux ouvre et a été laissé tel quel : %3</numerusform>
            <numerusform>Dans « %1 », %n éléments ont des chemins qui dépassent les %2 octets que Linux ouvre et ont été laissés tels quels : %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebPAnimation</name>
    <message>
        <source>the animation&apos;s data is damaged</source>
        <translation>les données de l’animation sont endommagées</translation>
    </message>
</context>
<context>
    <name>WebPCoder</name>
    <message>
        <source>Failed to load image</source>
        <translation>Impossible de charger l’image</translation>
    </message>
    <message>
        <source>Failed to load image: </source>
        <translation>Impossible de charger l’image : </translation>
    </message>
    <message>
        <source>Failed to encode WebP image</source>
        <translation>Impossible d’encoder l’image WebP</translation>
    </message>
    <message>
        <source>Failed to write WebP image: </source>
        <translation>Impossible d’écrire l’image WebP : </translation>
    </message>
</context>
<context>
    <name>WholeNumberField</name>
    <message>
        <source>Invalid value</source>
        <translation>Valeur non valide</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>Appliquer %1</translation>
    </message>
</context>
<context>
    <name>WholeNumberInput</name>
    <message>
        <source>Value is too large</source>
        <translation>Valeur trop grande</translation>
    </message>
</context>
<context>
    <name>WindowEdgeGrip</name>
    <message>
        <source>Resize window</source>
        <translation>Redimensionner la fenêtre</translation>
    </message>
</context>
</TS>
