<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AIRenamingManager</name>
    <message>
        <source>Runs entirely on your machine. Nothing is sent to a server.</source>
        <translation>Läuft vollständig auf Ihrem Rechner. Nichts wird an einen Server gesendet.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent to the server at %1.</source>
        <translation>Vorschaubilder werden an den Server unter %1 gesendet.</translation>
    </message>
    <message>
        <source>Image thumbnails are sent unencrypted to the server at %1.</source>
        <translation>Vorschaubilder werden unverschlüsselt an den Server unter %1 gesendet.</translation>
    </message>
    <message>
        <source>Failed to rename: </source>
        <translation>Umbenennen fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>AIRenamingPreset</name>
    <message>
        <source>Descriptive</source>
        <translation>Beschreibend</translation>
    </message>
    <message>
        <source>SEO Friendly</source>
        <translation>SEO-freundlich</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Technisch</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>AIRenamingProviderType</name>
    <message>
        <source>Ollama (Local)</source>
        <translation>Ollama (lokal)</translation>
    </message>
</context>
<context>
    <name>AIRenamingSettingsView</name>
    <message>
        <source>Enable AI Renaming</source>
        <translation>KI-Umbenennung aktivieren</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Stored securely in your keyring</source>
        <translation>Sicher im Schlüsselbund gespeichert</translation>
    </message>
    <message>
        <source>Not stored: no keyring (Secret Service) answers, so AI renaming cannot use this key.</source>
        <translation>Nicht gespeichert: Kein Schlüsselbund (Secret Service) antwortet, daher kann die KI-Umbenennung diesen Schlüssel nicht verwenden.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Compare model pricing</source>
        <translation>Modellpreise vergleichen</translation>
    </message>
    <message>
        <source>Ollama server address</source>
        <translation>Ollama-Serveradresse</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Refresh models</source>
        <translation>Modelle aktualisieren</translation>
    </message>
    <message>
        <source>Install a vision model with: ollama pull llava</source>
        <translation>Ein Bildmodell installieren mit: ollama pull llava</translation>
    </message>
    <message>
        <source>Naming Style</source>
        <translation>Benennungsstil</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Custom prompt</source>
        <translation>Eigene Anweisung</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Max filename length</source>
        <translation>Maximale Dateinamenlänge</translation>
    </message>
    <message>
        <source>No models found</source>
        <translation>Keine Modelle gefunden</translation>
    </message>
</context>
<context>
    <name>APNGCoder</name>
    <message>
        <source>Failed to encode animated PNG image</source>
        <translation>Animiertes PNG-Bild konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>Failed to write PNG image: </source>
        <translation>PNG-Bild konnte nicht geschrieben werden: </translation>
    </message>
</context>
<context>
    <name>AboutSettingsView</name>
    <message>
        <source>Reset onboarding?</source>
        <translation>Einrichtung zurücksetzen?</translation>
    </message>
    <message>
        <source>The main window will show the first-run steps again.</source>
        <translation>Das Hauptfenster zeigt die Schritte des ersten Starts erneut.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Änderungsprotokoll</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>Support email</source>
        <translation>Support-E-Mail</translation>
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
        <translation>App-Version</translation>
    </message>
    <message>
        <source>Clear cache and reset onboarding</source>
        <translation>Zwischenspeicher leeren und Einrichtung zurücksetzen</translation>
    </message>
    <message>
        <source>The tools Tidalbyte downloaded (%1) are moved to the Trash and downloaded again; tools you installed yourself stay.</source>
        <translation>Die von Tidalbyte heruntergeladenen Werkzeuge (%1) werden in den Papierkorb verschoben und neu geladen; selbst installierte Werkzeuge bleiben.</translation>
    </message>
</context>
<context>
    <name>AdvancedSettingsV2View</name>
    <message>
        <source>Automatic hardware acceleration</source>
        <translation>Automatische Hardwarebeschleunigung</translation>
    </message>
    <message>
        <source>CPU cores for compression</source>
        <translation>CPU-Kerne für die Komprimierung</translation>
    </message>
    <message>
        <source>Limiting cores can improve system performance during compression</source>
        <translation>Weniger Kerne halten das System während der Komprimierung flüssiger</translation>
    </message>
    <message>
        <source>Video encoding codec</source>
        <translation>Video-Codec</translation>
    </message>
    <message>
        <source>H.264 or H.265?</source>
        <translation>H.264 oder H.265?</translation>
    </message>
    <message>
        <source>Smallest files, but much slower to encode. Most players can&apos;t play H.266 yet.</source>
        <translation>Kleinste Dateien, aber viel langsamer beim Kodieren. Die meisten Player können H.266 noch nicht abspielen.</translation>
    </message>
    <message>
        <source>Target video FPS</source>
        <translation>Ziel-Bildrate (FPS)</translation>
    </message>
    <message>
        <source>Retain image metadata (EXIF, IPTC)</source>
        <translation>Bild-Metadaten beibehalten (EXIF, IPTC)</translation>
    </message>
    <message>
        <source>Output image file size could be affected</source>
        <translation>Kann die Größe der Ausgabedatei beeinflussen</translation>
    </message>
    <message>
        <source>Preserve color profile (ICC)</source>
        <translation>Farbprofil beibehalten (ICC)</translation>
    </message>
    <message>
        <source>Maintains original color space. May slightly increase file size.</source>
        <translation>Behält den ursprünglichen Farbraum. Kann die Datei etwas vergrößern.</translation>
    </message>
    <message>
        <source>Retain creation date</source>
        <translation>Erstellungsdatum beibehalten</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s creation date.</source>
        <translation>Komprimierte Dateien und gespiegelte Ordner behalten das Erstellungsdatum des Originals.</translation>
    </message>
    <message>
        <source>Linux can read a file&apos;s creation date but cannot set it, so outputs get their own.</source>
        <translation>Linux kann das Erstellungsdatum einer Datei lesen, aber nicht setzen; Ausgaben erhalten daher ihr eigenes.</translation>
    </message>
    <message>
        <source>Retain modification date</source>
        <translation>Änderungsdatum beibehalten</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s modification date.</source>
        <translation>Komprimierte Dateien und gespiegelte Ordner behalten das Änderungsdatum des Originals.</translation>
    </message>
    <message>
        <source>If the video fps is smaller than target fps, the fps won&apos;t change</source>
        <translation>Ist die Bildrate des Videos kleiner als die Ziel-Bildrate, bleibt sie unverändert</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Move Originals to the Trash?</source>
        <translation>Originale in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Move to Trash After Compressing</source>
        <translation>Nach dem Komprimieren in den Papierkorb</translation>
    </message>
    <message>
        <source>Keep Originals</source>
        <translation>Originale behalten</translation>
    </message>
    <message>
        <source>Nothing was compressed</source>
        <translation>Nichts wurde komprimiert</translation>
    </message>
    <message>
        <source>Tidalbyte does not yet compress files handed to it by other programs or links. The files were left unchanged.</source>
        <translation>Tidalbyte komprimiert noch keine Dateien, die von anderen Programmen oder Links übergeben werden. Die Dateien blieben unverändert.</translation>
    </message>
    <message>
        <source>watched folders</source>
        <translation>überwachte Ordner</translation>
    </message>
    <message>
        <source>clipboard compression</source>
        <translation>die Komprimierung der Zwischenablage</translation>
    </message>
    <message>
        <source>the drop zone</source>
        <translation>die Ablagezone</translation>
    </message>
    <message>
        <source>Tidalbyte keeps running</source>
        <translation>Tidalbyte läuft weiter</translation>
    </message>
    <message>
        <source>It stays on for %1. Start Tidalbyte again to get its window back.</source>
        <translation>Es bleibt aktiv für %1. Starten Sie Tidalbyte erneut, um das Fenster zurückzuholen.</translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original file to the Trash after compressing it.</source>
        <translation>
            <numerusform>Ein Link möchte %n Originaldatei nach dem Komprimieren in den Papierkorb verschieben.</numerusform>
            <numerusform>Ein Link möchte %n Originaldateien nach dem Komprimieren in den Papierkorb verschieben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original files to the Trash after compressing them.</source>
        <translation>
            <numerusform>Ein Link möchte %n Originaldatei nach dem Komprimieren in den Papierkorb verschieben.</numerusform>
            <numerusform>Ein Link möchte %n Originaldateien nach dem Komprimieren in den Papierkorb verschieben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 und %n weitere</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Nicht komprimiert</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its path is longer than the %2 bytes Linux allows. The file was left unchanged.</source>
        <translation>%1 kann nicht geöffnet werden: Der Pfad ist länger als die %2 Bytes, die Linux erlaubt. Die Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the name is not valid UTF-8, and no other name could be made to reach it. The file was left unchanged.</source>
        <translation>%1 kann nicht geöffnet werden: Der Name ist kein gültiges UTF-8, und es konnte kein anderer Name angelegt werden, über den die Datei erreichbar wäre. Die Datei blieb unverändert.</translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
</context>
<context>
    <name>AppearanceSettingsV2View</name>
    <message>
        <source>The small window at the top of the screen that shows work started outside the main window.</source>
        <translation>Das kleine Fenster oben am Bildschirm, das Arbeit anzeigt, die außerhalb des Hauptfensters gestartet wurde.</translation>
    </message>
    <message>
        <source>Show confetti when compression finishes</source>
        <translation>Konfetti zeigen, wenn die Komprimierung fertig ist</translation>
    </message>
    <message>
        <source>Requires &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt; to be installed. &lt;a href=&quot;%2&quot;&gt;Read the docs&lt;/a&gt; or &lt;a href=&quot;%3&quot;&gt;test confetti&lt;/a&gt;</source>
        <translation>Erfordert &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt;. &lt;a href=&quot;%2&quot;&gt;Dokumentation lesen&lt;/a&gt; oder &lt;a href=&quot;%3&quot;&gt;Konfetti testen&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Progress at the top of the screen</source>
        <translation>Fortschritt oben am Bildschirm</translation>
    </message>
    <message>
        <source>System tray icon style</source>
        <translation>Stil des Symbols im Systembereich</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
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
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Byte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Bytes</numerusform>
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
        <translation>es konnte nicht als Bild gelesen werden</translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>Nicht komprimiert</translation>
    </message>
    <message>
        <source>The copied picture was not taken: %1</source>
        <translation>Das kopierte Bild wurde nicht übernommen: %1</translation>
    </message>
</context>
<context>
    <name>CloseShortcut</name>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Codec</name>
    <message>
        <source>H.264 (Recommended)</source>
        <translation>H.264 (empfohlen)</translation>
    </message>
    <message>
        <source>H.265/HEVC</source>
        <translation>H.265/HEVC</translation>
    </message>
    <message>
        <source>H.266/VVC (Experimental)</source>
        <translation>H.266/VVC (experimentell)</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Usage: tidalbyte [OPTION] [FILE… | tidalbyte://LINK…]</source>
        <translation>Aufruf: tidalbyte [OPTION] [DATEI… | tidalbyte://LINK…]</translation>
    </message>
    <message>
        <source>Makes media files smaller and converts them. Files and links given here go to the Tidalbyte
that already runs, or start it.</source>
        <translation>Macht Mediendateien kleiner und wandelt sie um. Hier angegebene Dateien und Links gehen an das
bereits laufende Tidalbyte oder starten es.</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>zeigt diese Hilfe und beendet sich</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>zeigt die Version und beendet sich</translation>
    </message>
    <message>
        <source>every argument after it is a file or a link</source>
        <translation>jedes Argument danach ist eine Datei oder ein Link</translation>
    </message>
</context>
<context>
    <name>CommandlineHelper</name>
    <message>
        <source>EPUB compression is handled internally</source>
        <translation>EPUB-Komprimierung erfolgt intern</translation>
    </message>
    <message>
        <source>Video has no audio track to extract</source>
        <translation>Das Video hat keine Tonspur zum Extrahieren</translation>
    </message>
    <message>
        <source>Your FFmpeg build doesn&apos;t support H.266/VVC encoding</source>
        <translation>Ihre FFmpeg-Version unterstützt keine H.266/VVC-Kodierung</translation>
    </message>
    <message>
        <source>gifski setting is incorrect</source>
        <translation>Die gifski-Einstellung ist falsch</translation>
    </message>
    <message>
        <source>FFmpeg setting is not correct</source>
        <translation>Die FFmpeg-Einstellung ist nicht korrekt</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for the GIF frames</source>
        <translation>Der temporäre Ordner für die GIF-Einzelbilder konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>pngquant setting is incorrect</source>
        <translation>Die pngquant-Einstellung ist falsch</translation>
    </message>
    <message>
        <source>Ghostscript setting is incorrect</source>
        <translation>Die Ghostscript-Einstellung ist falsch</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>Die FFmpeg-Einstellung ist falsch</translation>
    </message>
    <message>
        <source>“%1” is %2 × %3 pixels: a video must be at least 2 pixels wide and high to be encoded</source>
        <translation>„%1“ hat %2 × %3 Pixel: Ein Video muss mindestens 2 Pixel breit und hoch sein, um kodiert zu werden</translation>
    </message>
    <message>
        <source>“%1” is too large to make into a GIF: frames of %2 × %3 pixels would need about %4 MB of memory, more than the %5 MB a tool may use</source>
        <translation>„%1“ ist zu groß für ein GIF: Bilder mit %2 × %3 Pixeln bräuchten etwa %4 MB Arbeitsspeicher, mehr als die %5 MB, die ein Werkzeug verwenden darf</translation>
    </message>
</context>
<context>
    <name>CompressDialogs</name>
    <message>
        <source>Media files (%1)</source>
        <translation>Mediendateien (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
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
        <translation>Noch keine Dateien komprimiert</translation>
    </message>
    <message>
        <source>Your compression history will appear here.</source>
        <translation>Ihr Komprimierungsverlauf erscheint hier.</translation>
    </message>
    <message>
        <source>Keep compression history</source>
        <translation>Komprimierungsverlauf behalten</translation>
    </message>
    <message>
        <source>Latest compression:</source>
        <translation>Letzte Komprimierung:</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Before the number of rows a page of the history shows.</extracomment>
        <translation>Zeige</translation>
    </message>
    <message>
        <source>Data is stored locally on your device.</source>
        <translation>Die Daten werden nur auf Ihrem Gerät gespeichert.</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Komprimierungsverlauf</translation>
    </message>
    <message>
        <source>Total compressed files: %1</source>
        <translation>Komprimierte Dateien insgesamt: %1</translation>
    </message>
    <message>
        <source>Total reduced size: %1</source>
        <translation>Insgesamt eingespart: %1</translation>
    </message>
    <message>
        <source>Disabling this will also clear the compression history</source>
        <translation>Beim Ausschalten wird auch der Komprimierungsverlauf gelöscht</translation>
    </message>
</context>
<context>
    <name>CompressIntake</name>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
    </message>
    <message>
        <source>Ghostscript is not installed</source>
        <translation>Ghostscript ist nicht installiert</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>Für die PDF-Komprimierung wird Ghostscript benötigt. Falls Sie es noch nicht eingerichtet haben, lesen Sie unsere Anleitung.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Anleitung öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>“%1” was left out: Tidalbyte does not compress files of its kind</source>
        <translation>„%1“ wurde ausgelassen: Tidalbyte komprimiert keine Dateien dieser Art</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: Tidalbyte does not compress files of their kinds (%1)</source>
        <translation>
            <numerusform>%n Datei wurde ausgelassen: Tidalbyte komprimiert keine Dateien dieser Art (%1)</numerusform>
            <numerusform>%n Dateien wurden ausgelassen: Tidalbyte komprimiert keine Dateien dieser Arten (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its path is longer than the %2 bytes Linux allows</source>
        <translation>„%1“ wurde ausgelassen: Der Pfad ist länger als die %2 Bytes, die Linux erlaubt</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their paths are longer than the %2 bytes Linux allows (%1)</source>
        <translation>
            <numerusform>%n Datei wurde ausgelassen: Ihr Pfad ist länger als die %2 Bytes, die Linux erlaubt (%1)</numerusform>
            <numerusform>%n Dateien wurden ausgelassen: Ihre Pfade sind länger als die %2 Bytes, die Linux erlaubt (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its name is not UTF-8, and no other name could be made to reach it</source>
        <translation>„%1“ wurde ausgelassen: Der Name ist kein UTF-8, und es konnte kein anderer Name angelegt werden, über den die Datei erreichbar wäre</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their names are not UTF-8, and no other name could be made to reach them (%1)</source>
        <translation>
            <numerusform>%n Datei wurde ausgelassen: Ihr Name ist kein UTF-8, und es konnte kein anderer Name angelegt werden, über den sie erreichbar wäre (%1)</numerusform>
            <numerusform>%n Dateien wurden ausgelassen: Ihre Namen sind kein UTF-8, und es konnten keine anderen Namen angelegt werden, über die sie erreichbar wären (%1)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompressView</name>
    <message>
        <source>Double-click to zoom the window</source>
        <translation>Doppelklicken, um das Fenster zu vergrößern</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Feedback-Board</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Pin window on top: %1</source>
        <translation>Fenster im Vordergrund halten: %1</translation>
    </message>
    <message>
        <source>On</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>CompressionHistoryModel</name>
    <message>
        <source>%1 reduced</source>
        <translation>%1 eingespart</translation>
    </message>
    <message>
        <source>%1 reduced (%2%)</source>
        <translation>%1 eingespart (%2 %)</translation>
    </message>
</context>
<context>
    <name>CompressionPreset</name>
    <message>
        <source>High Quality</source>
        <translation>Hohe Qualität</translation>
    </message>
    <message>
        <source>Web Optimized</source>
        <translation>Web-optimiert</translation>
    </message>
    <message>
        <source>Smallest File Size</source>
        <translation>Kleinste Dateigröße</translation>
    </message>
    <message>
        <source>Image: %1/%2</source>
        <translation>Bild: %1/%2</translation>
    </message>
    <message>
        <source>Video: %1/%2</source>
        <translation>Video: %1/%2</translation>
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
        <translation>Maximal</translation>
    </message>
</context>
<context>
    <name>CreditsSettingsView</name>
    <message>
        <source>Tidalbyte is powered by awesome open source projects. Special thanks to:</source>
        <translation>Tidalbyte beruht auf großartigen Open-Source-Projekten. Besonderer Dank an:</translation>
    </message>
</context>
<context>
    <name>CutVideoCheck</name>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends at %2 s of %3 s</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Die Daten enden bei %2 s von %3 s</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its index does</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Die Daten enden vor dem Index</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: a part of it runs past the end of the file</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Ein Teil davon reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last packet is cut off</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Das letzte Paket ist abgeschnitten</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last pack is cut off</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Der letzte Pack ist abgeschnitten</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last cluster is cut off</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Der letzte Cluster ist abgeschnitten</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: fragments it lists are missing</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Fragmente, die es auflistet, fehlen</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: frames its header counts are missing</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Bilder, die der Header zählt, fehlen</translation>
    </message>
    <message>
        <source>The converted file is %1 s long, but “%2” is %3 s: the conversion stopped short, so it was not kept</source>
        <translation>Die umgewandelte Datei ist %1 s lang, „%2“ aber %3 s: Die Umwandlung brach zu früh ab, daher wurde sie nicht behalten</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last tag is cut off</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Das letzte Tag ist abgeschnitten</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: it is shorter than the size it states</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Die Datei ist kürzer als die Größe, die sie angibt</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: data packets it counts are missing</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Datenpakete, die es zählt, fehlen</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its tags do</source>
        <translation>„%1“ kann nicht als vollständiges Video gelesen werden: Die Daten enden vor seinen Tags</translation>
    </message>
</context>
<context>
    <name>DefaultFinderTagsEditor</name>
    <message>
        <source>Add a tag…</source>
        <translation>Schlagwort hinzufügen …</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <extracomment>The action of a notification: shows the outputs in the file manager.</extracomment>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>DetailSheet</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
</context>
<context>
    <name>DimensionValueRow</name>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>Der Wert ist zu groß</translation>
    </message>
</context>
<context>
    <name>DoneView</name>
    <message>
        <source>You’re ready to compress.</source>
        <translation>Sie können loslegen.</translation>
    </message>
    <message>
        <source>A few guides to get more out of Tidalbyte.</source>
        <translation>Ein paar Anleitungen, um mehr aus Tidalbyte herauszuholen.</translation>
    </message>
    <message>
        <source>Start compressing</source>
        <translation>Mit dem Komprimieren beginnen</translation>
    </message>
</context>
<context>
    <name>DropAreaView</name>
    <message>
        <source>Choose files or a folder</source>
        <translation>Dateien oder einen Ordner wählen</translation>
    </message>
    <message>
        <source>or</source>
        <extracomment>Between &quot;Click to select videos / images / …&quot; and &quot;drop them here&quot;, each on a line of its own.</extracomment>
        <translation>oder</translation>
    </message>
    <message>
        <source>drop them here</source>
        <translation>hier ablegen</translation>
    </message>
    <message>
        <source>Click to select videos / images / gifs / pdfs / epubs / folders</source>
        <translation>Klicken, um Videos / Bilder / GIFs / PDFs / EPUBs / Ordner zu wählen</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressSettingsType</name>
    <message>
        <source>Last used settings</source>
        <translation>Zuletzt verwendete Einstellungen</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorlage</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressionFileType</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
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
        <translation>Ghostscript ist nicht installiert</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>Für die PDF-Komprimierung wird Ghostscript benötigt. Falls Sie es noch nicht eingerichtet haben, lesen Sie unsere Anleitung.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Anleitung öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DropZoneMode</name>
    <message>
        <source>Compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Compress &amp; Open in App</source>
        <translation>Komprimieren und in App öffnen</translation>
    </message>
</context>
<context>
    <name>DropZoneSettingsV2View</name>
    <message>
        <source>Enable Drop Zone</source>
        <translation>Ablagezone aktivieren</translation>
    </message>
    <message>
        <source>Show Drop Zone shortcut</source>
        <translation>Tastenkürzel für die Ablagezone</translation>
    </message>
    <message>
        <source>Drop Zone mode</source>
        <translation>Modus der Ablagezone</translation>
    </message>
    <message>
        <source>Compression settings</source>
        <translation>Komprimierungseinstellungen</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Eingabedatei entfernen</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Change output folder</source>
        <translation>Ausgabeordner ändern</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;; not saved.</source>
        <translation>Ein Ordnername darf kein „/“ enthalten und nicht „.“ oder „..“ sein; nicht gespeichert.</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Videoauflösung</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Ton entfernen</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>GIF-Qualität</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF-Abmessungen</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>PDF-Qualität</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB-Qualität</translation>
    </message>
</context>
<context>
    <name>DropZoneView</name>
    <message>
        <source>Drop Zone</source>
        <translation>Ablagezone</translation>
    </message>
    <message>
        <source>Compress or Open in App</source>
        <translation>Komprimieren oder in App öffnen</translation>
    </message>
    <message>
        <source>Drop files here to compress</source>
        <translation>Dateien zum Komprimieren hier ablegen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Open in App</source>
        <translation>In App öffnen</translation>
    </message>
</context>
<context>
    <name>EPUBCompressor</name>
    <message>
        <source>Process failed: </source>
        <translation>Vorgang fehlgeschlagen: </translation>
    </message>
    <message>
        <source>This EPUB is copy-protected (DRM), so its images are encrypted and can’t be compressed. The original file was left unchanged.</source>
        <translation>Dieses EPUB ist kopiergeschützt (DRM), daher sind seine Bilder verschlüsselt und können nicht komprimiert werden. Die Originaldatei blieb unverändert.</translation>
    </message>
    <message>
        <source>This file is not a valid EPUB</source>
        <translation>Diese Datei ist kein gültiges EPUB</translation>
    </message>
    <message>
        <source>Failed to unpack EPUB</source>
        <translation>EPUB konnte nicht entpackt werden</translation>
    </message>
    <message>
        <source>Failed to repack EPUB</source>
        <translation>EPUB konnte nicht wieder verpackt werden</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>method %1</source>
        <translation>Methode %1</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is packed with a compression method Tidalbyte cannot unpack (%3).</source>
        <translation>„%1“ blieb unverändert: Der Eintrag „%2“ ist mit einem Kompressionsverfahren gepackt, das Tidalbyte nicht entpacken kann (%3).</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entries “%2” and “%3” name the same file, and unpacking it would keep only one of them.</source>
        <translation>„%1“ blieb unverändert: Die Einträge „%2“ und „%3“ bezeichnen dieselbe Datei, und beim Entpacken bliebe nur einer davon erhalten.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is a file, but its entry “%3” needs a folder of that name.</source>
        <translation>„%1“ blieb unverändert: Der Eintrag „%2“ ist eine Datei, aber der Eintrag „%3“ braucht einen Ordner mit diesem Namen.</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” did not come through repacking.</source>
        <translation>„%1“ blieb unverändert: Der Eintrag „%2“ ging beim Wiederverpacken verloren.</translation>
    </message>
</context>
<context>
    <name>EPUBQuality</name>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
</context>
<context>
    <name>EpubOptionsView</name>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB-Qualität</translation>
    </message>
</context>
<context>
    <name>FailedFilesList</name>
    <message>
        <source>Failed files</source>
        <translation>Fehlgeschlagene Dateien</translation>
    </message>
</context>
<context>
    <name>FailureCause</name>
    <message>
        <source>“%1” is empty</source>
        <translation>„%1“ ist leer</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: its disk is read-only</source>
        <translation>In „%1“ kann nichts gespeichert werden: Der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: there is no permission to write there</source>
        <translation>In „%1“ kann nichts gespeichert werden: Es fehlt die Berechtigung, dort zu schreiben</translation>
    </message>
    <message>
        <source>There is not enough free space in “%1”</source>
        <translation>In „%1“ ist nicht genug Platz frei</translation>
    </message>
    <message>
        <source>“%1” cannot be read: its data is damaged or is not what its name says</source>
        <translation>„%1“ kann nicht gelesen werden: Die Daten sind beschädigt oder passen nicht zum Namen</translation>
    </message>
    <message>
        <source>%1 cannot convert what “%2” holds</source>
        <translation>%1 kann den Inhalt von „%2“ nicht umwandeln</translation>
    </message>
    <message>
        <source>%1 did not write the output file: %2</source>
        <translation>%1 hat die Ausgabedatei nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2): %3</source>
        <translation>%1 konnte die Ausgabedatei nicht erstellen (Exit-Code %2): %3</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: there is no permission to read it</source>
        <translation>„%1“ kann nicht geöffnet werden: Es fehlt die Berechtigung, die Datei zu lesen</translation>
    </message>
    <message>
        <source>“%1” is not a file Tidalbyte can compress</source>
        <translation>„%1“ ist keine Datei, die Tidalbyte komprimieren kann</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: its path is longer than the %2 bytes Linux allows</source>
        <translation>„%1“ kann nicht geöffnet werden: Der Pfad ist länger als die %2 Bytes, die Linux erlaubt</translation>
    </message>
    <message>
        <source>“%1” is not a media file: it is a playlist that names other files</source>
        <translation>„%1“ ist keine Mediendatei: Es ist eine Wiedergabeliste, die andere Dateien nennt</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3”</source>
        <translation>%1 kann Tonspur %2 von „%3“ nicht dekodieren</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3” (%4)</source>
        <translation>%1 kann Tonspur %2 von „%3“ nicht dekodieren (%4)</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>The file is no longer where it was.</source>
        <translation>Die Datei ist nicht mehr an ihrem Ort.</translation>
    </message>
    <message>
        <source>Tidalbyte cannot compress this kind of file.</source>
        <translation>Tidalbyte kann diese Art von Datei nicht komprimieren.</translation>
    </message>
    <message>
        <source>A program Tidalbyte needs for this kind of file is missing or not set up.</source>
        <translation>Ein Programm, das Tidalbyte für diese Art von Datei braucht, fehlt oder ist nicht eingerichtet.</translation>
    </message>
    <message>
        <source>The book is copy-protected.</source>
        <translation>Das Buch ist kopiergeschützt.</translation>
    </message>
    <message>
        <source>The video has no sound to extract.</source>
        <translation>Das Video hat keinen Ton zum Extrahieren.</translation>
    </message>
    <message>
        <source>The output format cannot keep the video&apos;s transparency.</source>
        <translation>Das Ausgabeformat kann die Transparenz des Videos nicht erhalten.</translation>
    </message>
    <message>
        <source>Compressing took far too long and was stopped.</source>
        <translation>Das Komprimieren dauerte viel zu lange und wurde gestoppt.</translation>
    </message>
    <message>
        <source>The program doing the work stopped unexpectedly.</source>
        <translation>Das ausführende Programm wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>The result could not be saved: check the output folder&apos;s permissions and free space.</source>
        <translation>Das Ergebnis konnte nicht gespeichert werden: Prüfen Sie die Rechte und den freien Platz des Ausgabeordners.</translation>
    </message>
    <message>
        <source>The file seems damaged, or its content is not what its name says.</source>
        <translation>Die Datei scheint beschädigt, oder ihr Inhalt passt nicht zu ihrem Namen.</translation>
    </message>
    <message>
        <source>Pages went missing while compressing, so nothing was kept.</source>
        <translation>Beim Komprimieren gingen Seiten verloren, daher wurde nichts behalten.</translation>
    </message>
    <message>
        <source>Stopped before it was done.</source>
        <translation>Vor dem Ende gestoppt.</translation>
    </message>
    <message>
        <source>The file could not be compressed.</source>
        <translation>Die Datei konnte nicht komprimiert werden.</translation>
    </message>
    <message>
        <source>The file is empty: there is nothing in it to compress.</source>
        <translation>Die Datei ist leer: Es gibt nichts darin zu komprimieren.</translation>
    </message>
    <message>
        <source>The result came out shorter than the file, so it was not kept.</source>
        <translation>Das Ergebnis ist kürzer als die Datei geworden, daher wurde es nicht behalten.</translation>
    </message>
    <message>
        <source>You have no permission to read the file.</source>
        <translation>Sie haben keine Berechtigung, die Datei zu lesen.</translation>
    </message>
    <message>
        <source>The file needs a password to be opened.</source>
        <translation>Die Datei kann nur mit einem Passwort geöffnet werden.</translation>
    </message>
    <message>
        <source>This is a folder, pipe or device, not a file Tidalbyte can compress.</source>
        <translation>Dies ist ein Ordner, eine Pipe oder ein Gerät, keine Datei, die Tidalbyte komprimieren kann.</translation>
    </message>
    <message>
        <source>The file holds no picture to compress or convert.</source>
        <translation>Die Datei enthält kein Bild zum Komprimieren oder Umwandeln.</translation>
    </message>
    <message>
        <source>Compressing the file would need more memory than Tidalbyte may use.</source>
        <translation>Das Komprimieren der Datei bräuchte mehr Arbeitsspeicher, als Tidalbyte verwenden darf.</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>The data couldn&apos;t be read because the key &quot;%1&quot; is missing.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil der Schlüssel „%1“ fehlt.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a text.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil „%1“ kein Text ist.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a whole number.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil „%1“ keine ganze Zahl ist.</translation>
    </message>
    <message>
        <source>Invalid date format: </source>
        <translation>Ungültiges Datumsformat: </translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;response&quot; is not a text.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil „response“ kein Text ist.</translation>
    </message>
</context>
<context>
    <name>FeedbackBackendClient</name>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s https address.</source>
        <translation>Kein Feedback-Dienst eingerichtet: Die Einstellung „%1“ braucht die https-Adresse des Projekts.</translation>
    </message>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s publishable key.</source>
        <translation>Kein Feedback-Dienst eingerichtet: Die Einstellung „%1“ braucht den öffentlichen Schlüssel des Projekts.</translation>
    </message>
    <message>
        <source>The feedback service sent more data than expected.</source>
        <translation>Der Feedback-Dienst hat mehr Daten gesendet als erwartet.</translation>
    </message>
    <message>
        <source>The feedback service answered with HTTP status %1.</source>
        <translation>Der Feedback-Dienst antwortete mit HTTP-Status %1.</translation>
    </message>
    <message>
        <source>A vote needs the id of its request.</source>
        <translation>Eine Stimme braucht die Kennung ihres Wunsches.</translation>
    </message>
    <message>
        <source>A vote count cannot be below zero.</source>
        <translation>Die Zahl der Stimmen kann nicht unter null liegen.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because it isn&apos;t in the correct format.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil sie nicht das richtige Format haben.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;upvotes&quot; is not a whole number.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil „upvotes“ keine ganze Zahl ist.</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because a row is not an object.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil eine Zeile kein Objekt ist.</translation>
    </message>
    <message>
        <source>The feedback service did not answer in time.</source>
        <translation>Der Feedback-Dienst hat nicht rechtzeitig geantwortet.</translation>
    </message>
</context>
<context>
    <name>FeedbackBoardView</name>
    <message>
        <source>Feedback Board</source>
        <translation>Feedback-Board</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>New Feedback</source>
        <translation>Neues Feedback</translation>
    </message>
    <message>
        <source>Loading requests...</source>
        <translation>Wünsche werden geladen …</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>FeedbackRowView</name>
    <message>
        <source>Developer&apos;s response:</source>
        <translation>Antwort des Entwicklers:</translation>
    </message>
</context>
<context>
    <name>FfmpegLibraries</name>
    <message>
        <source>The library %1 has no function %2</source>
        <translation>Der Bibliothek %1 fehlt die Funktion %2</translation>
    </message>
    <message>
        <source>The library %1 could not be loaded: %2</source>
        <translation>Die Bibliothek %1 konnte nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Could not download %1 (HTTP %2).</source>
        <translation>%1 konnte nicht heruntergeladen werden (HTTP %2).</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>Die Download-Adresse ist ungültig.</translation>
    </message>
    <message>
        <source>Could not download %1: it is larger than %2 MB.</source>
        <translation>%1 konnte nicht heruntergeladen werden: Die Datei ist größer als %2 MB.</translation>
    </message>
    <message>
        <source>Could not create the folder for %1.</source>
        <translation>Der Ordner für %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>Der Download wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Could not download %1: the server sent it to an address that is not secure.</source>
        <translation>%1 konnte nicht heruntergeladen werden: Der Server leitete auf eine unsichere Adresse um.</translation>
    </message>
    <message>
        <source>Could not download %1: the server stopped answering.</source>
        <translation>%1 konnte nicht heruntergeladen werden: Der Server antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>Could not download %1: %2</source>
        <translation>%1 konnte nicht heruntergeladen werden: %2</translation>
    </message>
    <message>
        <source>Could not download %1: the transfer broke off.</source>
        <translation>%1 konnte nicht heruntergeladen werden: Die Übertragung brach ab.</translation>
    </message>
    <message>
        <source>Could not download %1: it took too long.</source>
        <translation>%1 konnte nicht heruntergeladen werden: Es dauerte zu lange.</translation>
    </message>
</context>
<context>
    <name>FileGridView</name>
    <message>
        <source>Show as tree</source>
        <translation>Als Baum anzeigen</translation>
    </message>
    <message>
        <source>You can change this settings anytime in Settings → File Management</source>
        <translation>Sie können dies jederzeit unter Einstellungen → Dateiverwaltung ändern</translation>
    </message>
    <message numerus="yes">
        <source>Thumbnails are not shown for more than %n files</source>
        <translation>
            <numerusform>Vorschaubilder werden für höchstens %n Datei gezeigt</numerusform>
            <numerusform>Vorschaubilder werden für höchstens %n Dateien gezeigt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileInfoOverlay</name>
    <message>
        <source>Trim video</source>
        <translation>Video zuschneiden</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>FileManagementSettingsView</name>
    <message>
        <source>Warning!</source>
        <translation>Achtung!</translation>
    </message>
    <message>
        <source>Please note that the compressed video may not retain the same level of quality as the original. Therefore, it is advisable not to substitute the original video with its compressed version for storage purposes.

You can find the removed video in the Trash bin.</source>
        <translation>Bitte beachten Sie, dass das komprimierte Video nicht unbedingt die Qualität des Originals behält. Es ist daher nicht ratsam, das Originalvideo zur Aufbewahrung durch die komprimierte Fassung zu ersetzen.

Das entfernte Video finden Sie im Papierkorb.</translation>
    </message>
    <message>
        <source>Understood</source>
        <translation>Verstanden</translation>
    </message>
    <message>
        <source>Remove input files after compressing</source>
        <translation>Eingabedateien nach dem Komprimieren entfernen</translation>
    </message>
    <message>
        <source>You can find the removed file in the Trash bin.</source>
        <translation>Die entfernte Datei finden Sie im Papierkorb.</translation>
    </message>
    <message>
        <source>Copy output files to clipboard</source>
        <translation>Ausgabedateien in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Thumbnail preview limit</source>
        <translation>Grenze für Vorschaubilder</translation>
    </message>
    <message>
        <source> files</source>
        <translation> Dateien</translation>
    </message>
    <message>
        <source>On drop files and folders into main window</source>
        <translation>Beim Ablegen von Dateien und Ordnern im Hauptfenster</translation>
    </message>
    <message>
        <source>Include files in subfolders recursively</source>
        <translation>Dateien in Unterordnern einbeziehen</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Maximale Tiefe</translation>
    </message>
    <message>
        <source>Apply tags to compressed files</source>
        <translation>Schlagwörter auf komprimierte Dateien anwenden</translation>
    </message>
    <message>
        <source>Existing tags on the original file are preserved.</source>
        <translation>Vorhandene Schlagwörter der Originaldatei bleiben erhalten.</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Format des Ausgabedateinamens</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>%1 übernehmen</translation>
    </message>
    <message>
        <source>Example: input1.mov → </source>
        <translation>Beispiel: input1.mov → </translation>
    </message>
    <message>
        <source>Example: input2.mov → </source>
        <translation>Beispiel: input2.mov → </translation>
    </message>
    <message>
        <source>Hold Alt key to append files.</source>
        <translation>Alt gedrückt halten, um Dateien anzuhängen.</translation>
    </message>
    <message>
        <source>Hold Alt key to replace files.</source>
        <translation>Alt gedrückt halten, um Dateien zu ersetzen.</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
    </message>
</context>
<context>
    <name>FileNameFormat</name>
    <message>
        <source>The format cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;: outputs must stay in their folder.</source>
        <translation>Das Format darf kein „/“ enthalten und nicht „.“ oder „..“ sein: Ausgaben müssen in ihrem Ordner bleiben.</translation>
    </message>
</context>
<context>
    <name>FileStatusBadge</name>
    <message>
        <source>Processing</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Original kept</source>
        <translation>Original behalten</translation>
    </message>
    <message>
        <source>Reduced %1</source>
        <translation>%1 eingespart</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Komprimiert</translation>
    </message>
</context>
<context>
    <name>FileTreeModel</name>
    <message numerus="yes">
        <source>%1, folder of %n files</source>
        <translation>
            <numerusform>%1, Ordner mit %n Datei</numerusform>
            <numerusform>%1, Ordner mit %n Dateien</numerusform>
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
        <translation>Zur aktuellen Datei springen</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>Eingabedateien</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagButton</name>
    <message>
        <source>Remove %1 from defaults</source>
        <translation>%1 aus den Vorgaben entfernen</translation>
    </message>
    <message>
        <source>Add %1 to defaults</source>
        <translation>%1 zu den Vorgaben hinzufügen</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagsPicker</name>
    <message>
        <source>Your tags</source>
        <translation>Ihre Schlagwörter</translation>
    </message>
</context>
<context>
    <name>FinderTagChipEditor</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>A tag name cannot contain a comma.</source>
        <translation>Ein Schlagwort darf kein Komma enthalten.</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsV2View</name>
    <message>
        <source>Restart to apply language?</source>
        <translation>Neu starten, um die Sprache zu übernehmen?</translation>
    </message>
    <message>
        <source>Tidalbyte needs to restart before the new language is used.</source>
        <translation>Tidalbyte muss neu starten, bevor die neue Sprache verwendet wird.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Only show notification when switched to other apps</source>
        <translation>Benachrichtigung nur zeigen, wenn ein anderes Programm aktiv ist</translation>
    </message>
    <message>
        <source>Shows Tidalbyte&apos;s windows in the taskbar. Some desktops ignore this.</source>
        <translation>Zeigt die Fenster von Tidalbyte in der Taskleiste. Manche Arbeitsumgebungen ignorieren dies.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons; Tidalbyte stays reachable from its windows.</source>
        <translation>Diese Arbeitsumgebung zeigt keine Symbole im Systembereich; Tidalbyte bleibt über seine Fenster erreichbar.</translation>
    </message>
    <message>
        <source>Show main window at launch</source>
        <translation>Hauptfenster beim Start zeigen</translation>
    </message>
    <message>
        <source>Show main window shortcut</source>
        <translation>Tastenkürzel für das Hauptfenster</translation>
    </message>
    <message>
        <source>Pin main window on top</source>
        <translation>Hauptfenster im Vordergrund halten</translation>
    </message>
    <message>
        <source>Toggle shortcut</source>
        <translation>Tastenkürzel zum Umschalten</translation>
    </message>
    <message>
        <source>Share anonymous analytics</source>
        <translation>Anonyme Nutzungsdaten teilen</translation>
    </message>
    <message>
        <source>Put computer to sleep when finished compressing</source>
        <translation>Rechner nach dem Komprimieren in den Ruhezustand versetzen</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>In der Taskleiste zeigen</translation>
    </message>
    <message>
        <source>Show system tray icon</source>
        <translation>Symbol im Systembereich zeigen</translation>
    </message>
</context>
<context>
    <name>GhostscriptSetup</name>
    <message>
        <source>Homebrew could not install Ghostscript (exit code %1).</source>
        <translation>Homebrew konnte Ghostscript nicht installieren (Exit-Code %1).</translation>
    </message>
    <message>
        <source>Homebrew finished, but %1 does not run.</source>
        <translation>Homebrew ist fertig, aber %1 startet nicht.</translation>
    </message>
    <message>
        <source>Homebrew could not be started: %1</source>
        <translation>Homebrew konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>%1 does not run.</source>
        <translation>%1 startet nicht.</translation>
    </message>
    <message>
        <source>Ghostscript installed successfully</source>
        <translation>Ghostscript wurde installiert</translation>
    </message>
</context>
<context>
    <name>GifDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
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
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Maximale Breite</translation>
    </message>
</context>
<context>
    <name>GifOptionsView</name>
    <message>
        <source>Gif quality</source>
        <translation>GIF-Qualität</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF-Abmessungen</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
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
        <translation>Öffnet die Anleitung im Browser</translation>
    </message>
    <message>
        <source>Read guide</source>
        <translation>Anleitung lesen</translation>
    </message>
</context>
<context>
    <name>HUDJobManager</name>
    <message>
        <source>No output file was written.</source>
        <translation>Es wurde keine Ausgabedatei geschrieben.</translation>
    </message>
</context>
<context>
    <name>IdleSleepInhibitor</name>
    <message>
        <source>Preventing sleep while compressing</source>
        <translation>Ruhezustand während des Komprimierens verhindert</translation>
    </message>
</context>
<context>
    <name>ImageDecoder</name>
    <message>
        <source>“%1” is too large to open (%2 × %3 pixels)</source>
        <translation>„%1“ ist zu groß zum Öffnen (%2 × %3 Pixel)</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”: %2</source>
        <translation>„%1“ kann nicht dekodiert werden: %2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”</source>
        <translation>„%1“ kann nicht dekodiert werden</translation>
    </message>
    <message>
        <source>Cannot read “%1”: not a readable DNG file</source>
        <translation>„%1“ kann nicht gelesen werden: keine lesbare DNG-Datei</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no image in it</source>
        <translation>„%1“ kann nicht gelesen werden: kein Bild enthalten</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no such file</source>
        <translation>„%1“ kann nicht gelesen werden: Datei existiert nicht</translation>
    </message>
    <message>
        <source>Cannot read page %1 of “%2”: %3</source>
        <translation>Seite %1 von „%2“ kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>Cannot read frame %1 of “%2”: %3</source>
        <translation>Einzelbild %1 von „%2“ kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>die Daten sind beschädigt</translation>
    </message>
    <message>
        <source>not an animated PNG</source>
        <translation>kein animiertes PNG</translation>
    </message>
    <message>
        <source>“%1” is too large to open (an animation of %2 × %3 pixels)</source>
        <translation>„%1“ ist zu groß zum Öffnen (eine Animation mit %2 × %3 Pixeln)</translation>
    </message>
    <message>
        <source>it has one page</source>
        <translation>die Datei hat nur eine Seite</translation>
    </message>
    <message>
        <source>it is no animation</source>
        <translation>keine Animation</translation>
    </message>
    <message>
        <source>Cannot read “%1”: its header gives the picture no size (%2 × %3 pixels), so the file is damaged</source>
        <translation>„%1“ kann nicht gelesen werden: Der Header gibt dem Bild keine Größe (%2 × %3 Pixel), die Datei ist also beschädigt</translation>
    </message>
    <message>
        <source>Cannot read “%1”: it is larger than %2 MB</source>
        <translation>„%1“ kann nicht gelesen werden: die Datei ist größer als %2 MB</translation>
    </message>
    <message>
        <source>“%1” cannot be read: it is more than the HEIF reader allows (%2)</source>
        <translation>„%1“ kann nicht gelesen werden: Die Datei übersteigt, was der HEIF-Leser erlaubt (%2)</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is too large to convert: %n frames of %2 × %3 pixels come to %4 billion pixels, more than the %5 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.</source>
        <translation>
            <numerusform>„%1“ ist zu groß zum Umwandeln: %n Einzelbild mit %2 × %3 Pixeln ergibt %4 Milliarden Pixel, mehr als die %5 Milliarden, die eine Animation haben darf. Kürzen Sie sie auf weniger Einzelbilder oder verkleinern Sie sie und versuchen Sie es dann erneut.</numerusform>
            <numerusform>„%1“ ist zu groß zum Umwandeln: %n Einzelbilder mit %2 × %3 Pixeln ergeben %4 Milliarden Pixel, mehr als die %5 Milliarden, die eine Animation haben darf. Kürzen Sie sie auf weniger Einzelbilder oder verkleinern Sie sie und versuchen Sie es dann erneut.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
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
        <translation>Die Metadaten von „%1“ können nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot open “%1” as an image</source>
        <translation>„%1“ kann nicht als Bild geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1” (exiv2 error %2)</source>
        <translation>Die Metadaten von „%1“ können nicht geschrieben werden (exiv2-Fehler %2)</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1”</source>
        <translation>Die Metadaten von „%1“ können nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ImageOptionsView</name>
    <message>
        <source>Image quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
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
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
    </message>
</context>
<context>
    <name>ImageQuality</name>
    <message>
        <source>Highest</source>
        <translation>Höchste</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Annehmbar</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Zieldateigröße</translation>
    </message>
</context>
<context>
    <name>ImageSize</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Maximale Breite</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Maximale Höhe</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Maximale lange Seite</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Maximale kurze Seite</translation>
    </message>
</context>
<context>
    <name>InputAreaView</name>
    <message>
        <source>Input files</source>
        <translation>Eingabedateien</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Dateien wählen …</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen …</translation>
    </message>
</context>
<context>
    <name>InputSectionView</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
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
        <translation>Eingabedatei (1)</translation>
    </message>
    <message>
        <source>Input files (%1)</source>
        <translation>Eingabedateien (%1)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Baum</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>Dateien wählen …</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen …</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>All (mirror folder)</source>
        <translation>Alle (Ordner spiegeln)</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Maximale Tiefe</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>File types: %1</source>
        <translation>Dateitypen: %1</translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>InstallationManager</name>
    <message>
        <source>%1 is built for another processor.</source>
        <translation>%1 ist für einen anderen Prozessor gebaut.</translation>
    </message>
    <message>
        <source>Install it with: %1</source>
        <translation>Installieren mit: %1</translation>
    </message>
    <message>
        <source>Debian does not package it: run “npm pack gifski”, unpack the archive and copy package/bin/debian/gifski into %1.</source>
        <translation>Debian paketiert es nicht: Führen Sie „npm pack gifski“ aus, entpacken Sie das Archiv und kopieren Sie package/bin/debian/gifski nach %1.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The packages were not installed: %1</source>
        <translation>Die Pakete wurden nicht installiert: %1</translation>
    </message>
    <message>
        <source>Installed, but %1 does not run.</source>
        <translation>Installiert, aber %1 startet nicht.</translation>
    </message>
    <message>
        <source>Some components could not be installed.</source>
        <translation>Einige Komponenten konnten nicht installiert werden.</translation>
    </message>
    <message>
        <source>Could not unpack %1.</source>
        <translation>%1 konnte nicht entpackt werden.</translation>
    </message>
    <message>
        <source>Needed for videos, audio and most image conversions.</source>
        <translation>Nötig für Videos, Ton und die meisten Bildumwandlungen.</translation>
    </message>
    <message>
        <source>Needed for PNG compression.</source>
        <translation>Nötig für die PNG-Komprimierung.</translation>
    </message>
    <message>
        <source>Needed for GIF output.</source>
        <translation>Nötig für die GIF-Ausgabe.</translation>
    </message>
    <message>
        <source>Needed for PDF files.</source>
        <translation>Nötig für PDF-Dateien.</translation>
    </message>
    <message>
        <source>Videos and most image conversions will not work until FFmpeg is installed.</source>
        <translation>Videos und die meisten Bildumwandlungen funktionieren erst, wenn FFmpeg installiert ist.</translation>
    </message>
    <message>
        <source>PNG compression will not work until pngquant is installed.</source>
        <translation>Die PNG-Komprimierung funktioniert erst, wenn pngquant installiert ist.</translation>
    </message>
    <message>
        <source>GIF output will not work until gifski is installed.</source>
        <translation>Die GIF-Ausgabe funktioniert erst, wenn gifski installiert ist.</translation>
    </message>
    <message>
        <source>The download of %1 did not match its pinned SHA-256 checksum and was discarded.</source>
        <translation>Der Download von %1 stimmte nicht mit der hinterlegten SHA-256-Prüfsumme überein und wurde verworfen.</translation>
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
        <translation>Komprimierungswerkzeuge werden eingerichtet.</translation>
    </message>
    <message>
        <source>This takes a few minutes, and you only do it once.</source>
        <translation>Das dauert einige Minuten und ist nur einmal nötig.</translation>
    </message>
    <message>
        <source>Checking the tools</source>
        <translation>Werkzeuge werden geprüft</translation>
    </message>
    <message>
        <source>Compression tools are ready.</source>
        <translation>Die Komprimierungswerkzeuge sind bereit.</translation>
    </message>
    <message>
        <source>The setup didn’t finish.</source>
        <translation>Die Einrichtung wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>Install with Package Manager</source>
        <translation>Mit der Paketverwaltung installieren</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Install Ghostscript</source>
        <translation>Ghostscript installieren</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>Gefunden: %1</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Wird heruntergeladen …</translation>
    </message>
</context>
<context>
    <name>InstallationView</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Ohne die fehlenden Werkzeuge fortfahren</translation>
    </message>
</context>
<context>
    <name>JobFileOperations</name>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>“%1” could not be compressed, so a copy of the original took its place</source>
        <translation>„%1“ konnte nicht komprimiert werden, daher steht dort eine Kopie des Originals</translation>
    </message>
    <message>
        <source>“%1” did not get smaller, so the original was kept</source>
        <translation>„%1“ wurde nicht kleiner, daher wurde das Original behalten</translation>
    </message>
</context>
<context>
    <name>JobManager</name>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
</context>
<context>
    <name>JobProcessor</name>
    <message>
        <source>%1 stopped unexpectedly</source>
        <translation>%1 wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for “%1”</source>
        <translation>Auf dem Datenträger ist nicht genug Platz für „%1“</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2</source>
        <translation>„%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>File format is not supported</source>
        <translation>Dateiformat wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Input file does not exist</source>
        <translation>Die Eingabedatei existiert nicht</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Wird komprimiert</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a PDF</source>
        <translation>„%1“ kann nicht als PDF gelesen werden</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>Die FFmpeg-Einstellung ist falsch</translation>
    </message>
    <message>
        <source>A .%1 file cannot keep transparency. Choose MOV or WebM as the output format, or turn off “Preserve transparency”.</source>
        <translation>Eine .%1-Datei kann keine Transparenz enthalten. Wählen Sie MOV oder WebM als Ausgabeformat oder schalten Sie „Transparenz erhalten“ aus.</translation>
    </message>
    <message>
        <source>The video could not be exported with its transparency</source>
        <translation>Das Video konnte nicht mit seiner Transparenz exportiert werden</translation>
    </message>
    <message>
        <source>Retrying</source>
        <translation>Neuer Versuch</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>Wird vorbereitet</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Wird umgewandelt</translation>
    </message>
    <message>
        <source>%1 did not write the output file</source>
        <translation>%1 hat die Ausgabedatei nicht geschrieben</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2)</source>
        <translation>%1 konnte die Ausgabedatei nicht erstellen (Exit-Code %2)</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data ends before the picture does</source>
        <translation>„%1“ kann nicht als vollständiges Bild gelesen werden: Die Daten enden, bevor das Bild zu Ende ist</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data is damaged</source>
        <translation>„%1“ kann nicht als vollständiges Bild gelesen werden: Die Daten sind beschädigt</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is an animation of %n frames, and compressing it would keep only the first, so the original was kept</source>
        <translation>
            <numerusform>„%1“ ist eine Animation aus %n Einzelbild, und beim Komprimieren bliebe nur das erste erhalten, daher wurde das Original behalten</numerusform>
            <numerusform>„%1“ ist eine Animation aus %n Einzelbildern, und beim Komprimieren bliebe nur das erste erhalten, daher wurde das Original behalten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n page of “%2”</source>
        <translation>
            <numerusform>Ghostscript hat %1 von %n Seite von „%2“ geschrieben</numerusform>
            <numerusform>Ghostscript hat %1 von %n Seiten von „%2“ geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n pages of “%2”</source>
        <translation>
            <numerusform>Ghostscript hat %1 von %n Seite von „%2“ geschrieben</numerusform>
            <numerusform>Ghostscript hat %1 von %n Seiten von „%2“ geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” holds no picture to compress or convert</source>
        <translation>„%1“ enthält kein Bild zum Komprimieren oder Umwandeln</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its bookmarks come back to themselves</source>
        <translation>„%1“ kann nicht als vollständiges PDF gelesen werden: Die Lesezeichen führen im Kreis auf sich selbst zurück</translation>
    </message>
</context>
<context>
    <name>JobStatistics</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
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
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Debug Log</source>
        <translation>Fehlerprotokoll</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Loading log...</source>
        <translation>Protokoll wird geladen …</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the debug log? This action cannot be undone.</source>
        <translation>Möchten Sie das Fehlerprotokoll wirklich leeren? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No log entries found.</source>
        <translation>Keine Protokolleinträge gefunden.</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>Die Datei ist kein gültiger UTF-8-Text.</translation>
    </message>
    <message>
        <source>Error reading log file: %1</source>
        <translation>Fehler beim Lesen der Protokolldatei: %1</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>Das Lesen der Datei hat zu lange gedauert</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>Keine Videospur</translation>
    </message>
    <message>
        <source>No decoder for this video</source>
        <translation>Kein Decoder für dieses Video</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>Der Video-Decoder ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Es konnte kein Bild dekodiert werden</translation>
    </message>
    <message>
        <source>The frame could not be converted</source>
        <translation>Das Bild konnte nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>No timed data in the file</source>
        <translation>Die Datei enthält keine Daten mit Zeitstempeln</translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>Keine Tonspur</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Eine Wiedergabeliste, keine Mediendatei</translation>
    </message>
</context>
<context>
    <name>MenuBarIconStyle</name>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Same as taskbar</source>
        <translation>Wie in der Taskleiste</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Main Window</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Feedback-Board</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show Drop Zone</source>
        <translation>Ablagezone zeigen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>MetadataCopy</name>
    <message>
        <source>Unable to create image sources</source>
        <translation>Bildquellen konnten nicht angelegt werden</translation>
    </message>
    <message>
        <source>Unable to create image destination</source>
        <translation>Bildziel konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Failed to copy image metadata</source>
        <translation>Bild-Metadaten konnten nicht kopiert werden</translation>
    </message>
    <message>
        <source>The output format cannot take image metadata</source>
        <translation>Das Ausgabeformat kann keine Bildmetadaten aufnehmen</translation>
    </message>
</context>
<context>
    <name>MonitoringSettingsView</name>
    <message>
        <source>Auto-compress clipboard contents</source>
        <translation>Inhalt der Zwischenablage automatisch komprimieren</translation>
    </message>
    <message>
        <source>Tidalbyte watches the clipboard for images and supported files, compresses them automatically, and writes the result back to the clipboard. Uses Drop Zone compression settings.</source>
        <translation>Tidalbyte beobachtet die Zwischenablage auf Bilder und unterstützte Dateien, komprimiert sie automatisch und legt das Ergebnis wieder in die Zwischenablage. Verwendet die Komprimierungseinstellungen der Ablagezone.</translation>
    </message>
    <message>
        <source>Add a folder to start monitoring</source>
        <translation>Einen Ordner hinzufügen, um ihn zu überwachen</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
</context>
<context>
    <name>NameFormatHelpButton</name>
    <message>
        <source>Available variables</source>
        <translation>Verfügbare Variablen</translation>
    </message>
    <message>
        <source>Available variables:</source>
        <translation>Verfügbare Variablen:</translation>
    </message>
    <message>
        <source>{timestamp} - Current unix timestamp</source>
        <translation>{timestamp} – aktueller Unix-Zeitstempel</translation>
    </message>
    <message>
        <source>{datetime} - Current date and time in &quot;yyyy-MM-dd&apos;T&apos;HHmmss&quot; format</source>
        <translation>{datetime} – aktuelles Datum und Uhrzeit im Format „yyyy-MM-dd&apos;T&apos;HHmmss“</translation>
    </message>
    <message>
        <source>{date} - Current date in &quot;yyyy-MM-dd&quot; format</source>
        <translation>{date} – aktuelles Datum im Format „yyyy-MM-dd“</translation>
    </message>
    <message>
        <source>{time} - Current time in &quot;HHmmss&quot; format</source>
        <translation>{time} – aktuelle Uhrzeit im Format „HHmmss“</translation>
    </message>
    <message>
        <source>{quality} - Quality of the output file</source>
        <translation>{quality} – Qualität der Ausgabedatei</translation>
    </message>
    <message>
        <source>{resolution} - Resolution of the output file</source>
        <translation>{resolution} – Auflösung der Ausgabedatei</translation>
    </message>
</context>
<context>
    <name>NewFeedbackView</name>
    <message>
        <source>New Feedback</source>
        <translation>Neues Feedback</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Describe your feedback</source>
        <translation>Beschreiben Sie Ihr Feedback</translation>
    </message>
    <message>
        <source>Tell us what feature you&apos;d like to see in the app. Be as detailed as possible.</source>
        <translation>Sagen Sie uns, welche Funktion Sie sich im Programm wünschen. So ausführlich wie möglich.</translation>
    </message>
    <message>
        <source>Example: I&apos;d like to batch compress images and videos together...</source>
        <translation>Beispiel: Ich möchte Bilder und Videos gemeinsam komprimieren …</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message>
        <source>Failed to submit request. Please try again.
</source>
        <translation>Der Wunsch konnte nicht gesendet werden. Bitte versuchen Sie es erneut.
</translation>
    </message>
    <message>
        <source>Request Submitted!</source>
        <translation>Wunsch gesendet!</translation>
    </message>
    <message>
        <source>Thank you for your feedback! Your feature request has been submitted and will be reviewed.</source>
        <translation>Danke für Ihr Feedback! Ihr Funktionswunsch wurde gesendet und wird geprüft.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words (%1/%2)</source>
        <translation>
            <numerusform>Bitte schreiben Sie mindestens %n Wort (%1/%2)</numerusform>
            <numerusform>Bitte schreiben Sie mindestens %n Wörter (%1/%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words</source>
        <translation>
            <numerusform>Bitte schreiben Sie mindestens %n Wort</numerusform>
            <numerusform>Bitte schreiben Sie mindestens %n Wörter</numerusform>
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
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Kompakt</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Erweitert</translation>
    </message>
</context>
<context>
    <name>NotchView</name>
    <message numerus="yes">
        <source> file</source>
        <extracomment>Follows the number of files in the heads-up window, as in &quot;3 files&quot;.</extracomment>
        <translation>
            <numerusform> Datei</numerusform>
            <numerusform> Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> files</source>
        <translation>
            <numerusform> Datei</numerusform>
            <numerusform> Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>KI benennt um …</translation>
    </message>
    <message>
        <source>Compression progress</source>
        <translation>Komprimierungsfortschritt</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>AI renaming</source>
        <translation>KI-Umbenennung</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>No files saved</source>
        <translation>Keine Dateien gespeichert</translation>
    </message>
    <message>
        <source>Could not compress %1</source>
        <translation>%1 konnte nicht komprimiert werden</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <extracomment>Beside the failure mark of the heads-up window&apos;s result, as in &quot;2/5 files … 1 failed&quot;.</extracomment>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Original kept: %1</source>
        <translation>Original behalten: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n Original behalten</numerusform>
            <numerusform>%n Originale behalten</numerusform>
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
        <translation>Neuer Versuch mit geringerer Qualität: %1</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>Gespeichert als %1</translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n Original behalten</numerusform>
            <numerusform>%n Originale behalten</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folder</source>
        <translation>
            <numerusform>Gespeichert in %1 und %n weiteren Ordner</numerusform>
            <numerusform>Gespeichert in %1 und %n weiteren Ordnern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folders</source>
        <translation>
            <numerusform>Gespeichert in %1 und %n weiteren Ordner</numerusform>
            <numerusform>Gespeichert in %1 und %n weiteren Ordnern</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OllamaRenamingProvider</name>
    <message>
        <source>Invalid Ollama URL</source>
        <translation>Ungültige Ollama-Adresse</translation>
    </message>
    <message>
        <source>Can&apos;t reach Ollama at %1. Is it running?</source>
        <translation>Ollama unter %1 ist nicht erreichbar. Läuft es?</translation>
    </message>
    <message>
        <source>Model &quot;%1&quot; not found. Try: ollama pull %1</source>
        <translation>Modell „%1“ nicht gefunden. Versuchen Sie: ollama pull %1</translation>
    </message>
    <message>
        <source>Ollama error (HTTP %1): %2</source>
        <translation>Ollama-Fehler (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Failed to parse Ollama response</source>
        <translation>Die Antwort von Ollama konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Empty response from Ollama</source>
        <translation>Leere Antwort von Ollama</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>OnDropBehavior</name>
    <message>
        <source>Replace current files</source>
        <translation>Aktuelle Dateien ersetzen</translation>
    </message>
    <message>
        <source>Append new files</source>
        <translation>Neue Dateien anhängen</translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Drop Zone</source>
        <translation>Ablagezone</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Save settings you like and reuse them in one click.</source>
        <translation>Einstellungen speichern, die Ihnen gefallen, und mit einem Klick wiederverwenden.</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Ordnerüberwachung</translation>
    </message>
    <message>
        <source>Auto-compress anything added to a folder.</source>
        <translation>Alles automatisch komprimieren, was in einem Ordner landet.</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Copy a file or screenshot, paste it smaller.</source>
        <translation>Eine Datei oder ein Bildschirmfoto kopieren und kleiner einfügen.</translation>
    </message>
    <message>
        <source>Video to GIF</source>
        <translation>Video zu GIF</translation>
    </message>
    <message>
        <source>Turn any clip into a lightweight GIF.</source>
        <translation>Jeden Clip in ein leichtes GIF verwandeln.</translation>
    </message>
    <message>
        <source>Drag files to the top of the screen to compress them without opening the app.</source>
        <translation>Dateien an den oberen Bildschirmrand ziehen, um sie ohne Öffnen des Programms zu komprimieren.</translation>
    </message>
</context>
<context>
    <name>OnboardingStep</name>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>then</source>
        <extracomment>Read aloud for the arrow between two steps of the first start.</extracomment>
        <translation>dann</translation>
    </message>
</context>
<context>
    <name>OpenAIModelPricingView</name>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>≈ 1,000 images</source>
        <translation>≈ 1.000 Bilder</translation>
    </message>
    <message>
        <source>Input and output are OpenAI&apos;s standard rates per 1M tokens. Image estimates assume a 512px image, the naming prompt, and a short reply, so actual cost varies.</source>
        <translation>Eingabe und Ausgabe sind die Standardpreise von OpenAI pro 1 Mio. Token. Die Bildschätzung geht von einem 512-px-Bild, der Benennungsanweisung und einer kurzen Antwort aus; die tatsächlichen Kosten schwanken.</translation>
    </message>
    <message>
        <source>OpenAI pricing</source>
        <translation>OpenAI-Preise</translation>
    </message>
</context>
<context>
    <name>OpenAIRenamingProvider</name>
    <message>
        <source>Invalid API URL</source>
        <translation>Ungültige API-Adresse</translation>
    </message>
    <message>
        <source>Network error — check your connection</source>
        <translation>Netzwerkfehler – prüfen Sie Ihre Verbindung</translation>
    </message>
    <message>
        <source>Rate limit exceeded</source>
        <translation>Anfragelimit überschritten</translation>
    </message>
    <message>
        <source>Invalid API key</source>
        <translation>Ungültiger API-Schlüssel</translation>
    </message>
    <message>
        <source>API error (HTTP %1): %2</source>
        <translation>API-Fehler (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Failed to parse API response</source>
        <translation>Die API-Antwort konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Empty response from API</source>
        <translation>Leere Antwort der API</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>OptionsFormView</name>
    <message>
        <source>💛 Enjoy the app? Please review us on Product Hunt ↗</source>
        <translation>💛 Gefällt Ihnen das Programm? Bitte bewerten Sie uns auf Product Hunt ↗</translation>
    </message>
    <message>
        <source>Open documentation</source>
        <translation>Dokumentation öffnen</translation>
    </message>
    <message>
        <source>Setup PDF compression</source>
        <translation>PDF-Komprimierung einrichten</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Mirror folder</source>
        <translation>Ordner spiegeln</translation>
    </message>
</context>
<context>
    <name>OutputFolderChecks</name>
    <message>
        <source>Choose where to create the mirrored folder</source>
        <translation>Ort für den gespiegelten Ordner wählen</translation>
    </message>
    <message>
        <source>Choose a different destination</source>
        <translation>Anderes Ziel wählen</translation>
    </message>
    <message>
        <source>The mirrored folder can&apos;t be created inside the folder being compressed. Choose a destination outside it.</source>
        <translation>Der gespiegelte Ordner kann nicht im zu komprimierenden Ordner angelegt werden. Wählen Sie ein Ziel außerhalb.</translation>
    </message>
    <message>
        <source>Invalid folder name</source>
        <translation>Ungültiger Ordnername</translation>
    </message>
    <message>
        <source>The folder name can&apos;t contain &quot;/&quot; or be &quot;..&quot;.</source>
        <translation>Der Ordnername darf kein „/“ enthalten und nicht „..“ sein.</translation>
    </message>
</context>
<context>
    <name>OutputRow</name>
    <message>
        <source>Original kept</source>
        <translation>Original behalten</translation>
    </message>
    <message>
        <source>Reduced</source>
        <extracomment>Before the bytes saved, as in &quot;Reduced 1.2 MB&quot;.</extracomment>
        <translation>Eingespart</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>KI benennt um …</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>Zielgröße nicht erreicht</translation>
    </message>
</context>
<context>
    <name>OutputSectionView</name>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Change folder</source>
        <translation>Ordner ändern</translation>
    </message>
    <message>
        <source>Remove input files</source>
        <translation>Eingabedateien entfernen</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Eingabedatei entfernen</translation>
    </message>
    <message>
        <source>Sleep when finished</source>
        <translation>Nach Abschluss Ruhezustand</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the output files</source>
        <translation>Die Ausgabedateien kopieren</translation>
    </message>
    <message>
        <source>Output files</source>
        <translation>Ausgabedateien</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>Zielgröße nicht erreicht</translation>
    </message>
    <message>
        <source>Time taken</source>
        <translation>Benötigte Zeit</translation>
    </message>
    <message>
        <source>Output files (%1)</source>
        <translation>Ausgabedateien (%1)</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Input is already well-optimized, so the original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>Die Eingabe ist bereits gut optimiert, daher wurde das Original behalten. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Datei.</translation>
    </message>
    <message>
        <source>Input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>Die Eingabe ist bereits gut optimiert. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Ausgabe.</translation>
    </message>
    <message>
        <source>Size reduced</source>
        <translation>Eingespart</translation>
    </message>
    <message>
        <source>Total size reduced</source>
        <translation>Insgesamt eingespart</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Cancelled: the file was not processed</source>
        <translation>Abgebrochen: Die Datei wurde nicht verarbeitet</translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized, so its original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>
            <numerusform>%n Eingabe ist bereits gut optimiert, daher wurde ihr Original behalten. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Datei.</numerusform>
            <numerusform>%n Eingaben sind bereits gut optimiert, daher wurden ihre Originale behalten. Versuchen Sie eine niedrigere Qualität oder Auflösung für kleinere Dateien.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized, so their originals were kept. Try lower quality or resolution for smaller files.</source>
        <translation>
            <numerusform>%n Eingabe ist bereits gut optimiert, daher wurde ihr Original behalten. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Datei.</numerusform>
            <numerusform>%n Eingaben sind bereits gut optimiert, daher wurden ihre Originale behalten. Versuchen Sie eine niedrigere Qualität oder Auflösung für kleinere Dateien.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n Eingabe ist bereits gut optimiert. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Ausgabe.</numerusform>
            <numerusform>%n Eingaben sind bereits gut optimiert. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Ausgabe.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n Eingabe ist bereits gut optimiert. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Ausgabe.</numerusform>
            <numerusform>%n Eingaben sind bereits gut optimiert. Versuchen Sie eine niedrigere Qualität oder Auflösung für eine kleinere Ausgabe.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n of %1 files were not processed</source>
        <translation>
            <numerusform>Abgebrochen: %n von %1 Dateien wurde nicht verarbeitet</numerusform>
            <numerusform>Abgebrochen: %n von %1 Dateien wurden nicht verarbeitet</numerusform>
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
        <translation>Ghostscript-Pfad</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>%1 übernehmen</translation>
    </message>
    <message>
        <source>Ghostscript is installed</source>
        <translation>Ghostscript ist installiert</translation>
    </message>
    <message>
        <source>Ghostscript path is not set. Please install Ghostscript and set the path in order to compress PDF files.</source>
        <translation>Der Ghostscript-Pfad ist nicht gesetzt. Bitte installieren Sie Ghostscript und setzen Sie den Pfad, um PDF-Dateien zu komprimieren.</translation>
    </message>
    <message>
        <source>Read the docs</source>
        <translation>Dokumentation lesen</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>%1 verwenden</translation>
    </message>
    <message>
        <source>Install Ghostscript via Homebrew</source>
        <translation>Ghostscript über Homebrew installieren</translation>
    </message>
    <message>
        <source>Ghostscript is being installed</source>
        <translation>Ghostscript wird installiert</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer&lt;/b&gt;: Tidalbyte does not own or distribute Ghostscript (%1). Ghostscript is installed separately on your device. Tidalbyte only uses Ghostscript to compress PDF files.</source>
        <translation>&lt;b&gt;Hinweis&lt;/b&gt;: Tidalbyte besitzt und verteilt Ghostscript nicht (%1). Ghostscript wird separat auf Ihrem Gerät installiert. Tidalbyte nutzt Ghostscript nur zum Komprimieren von PDF-Dateien.</translation>
    </message>
    <message>
        <source>Install it from your distribution: %1</source>
        <translation>Aus Ihrer Distribution installieren: %1</translation>
    </message>
</context>
<context>
    <name>PDFDrawingCheck</name>
    <message>
        <source>Page %1 of the compressed “%2” could not be drawn to be compared with the original, so the original was kept</source>
        <translation>Seite %1 des komprimierten „%2“ konnte für den Vergleich mit dem Original nicht gezeichnet werden, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how page %2 looks, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ würde sich das Aussehen von Seite %2 ändern, daher wurde das Original behalten</translation>
    </message>
</context>
<context>
    <name>PDFQuality</name>
    <message>
        <source>Best</source>
        <translation>Beste</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
</context>
<context>
    <name>PDFStructureCheck</name>
    <message>
        <source>“%1” needs a password to be opened, so it cannot be compressed</source>
        <translation>„%1“ kann nur mit einem Passwort geöffnet werden und daher nicht komprimiert werden</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: the file ends before its structure does</source>
        <translation>„%1“ kann nicht als vollständiges PDF gelesen werden: Die Datei endet vor ihrer Struktur</translation>
    </message>
    <message>
        <source>“%1” is a PDF/A document, and compressing it would make it a plain PDF, so the original was kept</source>
        <translation>„%1“ ist ein PDF/A-Dokument, und beim Komprimieren würde daraus ein gewöhnliches PDF, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its form fields, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Formularfelder verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its bookmarks, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Lesezeichen verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its links, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Links verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose text of page %2 that search and copy find, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ ginge Text von Seite %2 verloren, den Suchen und Kopieren finden, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lift its restrictions on printing, copying or changing it, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ entfielen seine Einschränkungen für Drucken, Kopieren oder Ändern, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its attached files, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die angehängten Dateien verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its annotations (%2), so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen Anmerkungen (%2) verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its layers, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Ebenen verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the named places that links into it use, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die benannten Ziele verloren, auf die Links in die Datei verweisen, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the tags that screen readers follow, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Tags verloren, denen Bildschirmleser folgen, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would change its title, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ würde sich der Titel ändern, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose what its links do (%2), so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ ginge verloren, was die Links bewirken (%2), daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its page transitions, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Seitenübergänge verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how it opens (%2), so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ würde sich ändern, wie die Datei geöffnet wird (%2), daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the language it states, which screen readers use, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ ginge die angegebene Sprache verloren, die Bildschirmleser verwenden, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its document scripts, so the original was kept</source>
        <translation>Beim Komprimieren von „%1“ gingen die Dokumentskripte verloren, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>pdftotext (poppler-utils) is not installed, so the text of “%1” that search and copy find could not be compared with a compressed file, and the original was kept</source>
        <translation>pdftotext (poppler-utils) ist nicht installiert, daher konnte der Text von „%1“, den Suchen und Kopieren finden, nicht mit einer komprimierten Datei verglichen werden, und das Original wurde behalten</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find took too long to read to be compared with the compressed file, so the original was kept</source>
        <translation>Das Lesen des Texts von „%1“, den Suchen und Kopieren finden, dauerte für den Vergleich mit der komprimierten Datei zu lange, daher wurde das Original behalten</translation>
    </message>
    <message>
        <source>going to page %1</source>
        <translation>Sprung zu Seite %1</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its page tree names pages the file does not hold</source>
        <translation>„%1“ kann nicht als vollständiges PDF gelesen werden: Der Seitenbaum nennt Seiten, die die Datei nicht enthält</translation>
    </message>
    <message>
        <source>“%1” could not be read whole, so what compressing it would lose could not be checked, and the original was kept</source>
        <translation>„%1“ konnte nicht vollständig gelesen werden, daher ließ sich nicht prüfen, was beim Komprimieren verloren ginge, und das Original wurde behalten</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find could not be read to be compared with the compressed file, so the original was kept</source>
        <translation>Der Text von „%1“, den Suchen und Kopieren finden, konnte für den Vergleich mit der komprimierten Datei nicht gelesen werden, daher wurde das Original behalten</translation>
    </message>
</context>
<context>
    <name>PdfOptionsView</name>
    <message>
        <source>PDF quality</source>
        <translation>PDF-Qualität</translation>
    </message>
</context>
<context>
    <name>PdfPages</name>
    <message>
        <source>“%1” could not be found</source>
        <translation>„%1“ wurde nicht gefunden</translation>
    </message>
    <message>
        <source>“%1” is protected by a password</source>
        <translation>„%1“ ist durch ein Passwort geschützt</translation>
    </message>
    <message>
        <source>“%1” is not a readable PDF document</source>
        <translation>„%1“ ist kein lesbares PDF-Dokument</translation>
    </message>
    <message>
        <source>“%1” has no page %2</source>
        <translation>„%1“ hat keine Seite %2</translation>
    </message>
    <message>
        <source>Cannot draw page %1 of “%2”</source>
        <translation>Seite %1 von „%2“ kann nicht gezeichnet werden</translation>
    </message>
</context>
<context>
    <name>PdfPagesView</name>
    <message>
        <source>This PDF cannot be shown</source>
        <translation>Dieses PDF kann nicht angezeigt werden</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n Seite</numerusform>
            <numerusform>%n Seiten</numerusform>
        </translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsButton</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Eigene Einstellungen für diese Datei</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsPopover</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>Eigene Einstellungen für diese Datei</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>PDF-Qualität</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB-Qualität</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>Nicht unterstützt</translation>
    </message>
    <message>
        <source>Reset to global settings</source>
        <translation>Auf globale Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>GIF-Qualität</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF-Abmessungen</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Videoauflösung</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Transparenz erhalten</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Ton entfernen</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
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
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Zieldateigröße</translation>
    </message>
</context>
<context>
    <name>PresetEditorSheet</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Geben Sie einen Namen für diese Vorlage ein.</translation>
    </message>
    <message>
        <source>Edit Preset</source>
        <translation>Vorlage bearbeiten</translation>
    </message>
</context>
<context>
    <name>PresetEditorView</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Size value</source>
        <translation>Größenwert</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Videoauflösung</translation>
    </message>
    <message>
        <source>Resolution value</source>
        <translation>Auflösungswert</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Ton entfernen</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>GIF quality</source>
        <translation>GIF-Qualität</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Abmessungen</translation>
    </message>
    <message>
        <source>GIF dimension</source>
        <translation>GIF-Abmessungen</translation>
    </message>
    <message>
        <source>Dimension value</source>
        <translation>Abmessungswert</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>PDF-Qualität</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB-Qualität</translation>
    </message>
</context>
<context>
    <name>PresetPickerView</name>
    <message>
        <source>Preset</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save current settings as preset</source>
        <translation>Aktuelle Einstellungen als Vorlage speichern</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Mitgeliefert</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Meine Vorlagen</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>Geben Sie einen Namen für diese Vorlage ein.</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Type a name to save the preset.</source>
        <translation>Geben Sie einen Namen ein, um die Vorlage zu speichern.</translation>
    </message>
</context>
<context>
    <name>PresetSettingsView</name>
    <message>
        <source>Built-in Presets</source>
        <translation>Mitgelieferte Vorlagen</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Meine Vorlagen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No saved presets yet. Use the Save button next to the Preset picker to save your current settings.</source>
        <translation>Noch keine gespeicherten Vorlagen. Speichern Sie Ihre aktuellen Einstellungen mit „Speichern“ neben der Vorlagenauswahl.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>Möchten Sie „%1“ wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PreviewTile</name>
    <message>
        <source>Unable to load file</source>
        <translation>Datei kann nicht geladen werden</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Stopped by the user</source>
        <translation>Vom Benutzer gestoppt</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s and was stopped</source>
        <translation>%1 wurde nicht innerhalb von %2 s fertig und wurde gestoppt</translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minute and was stopped.</source>
        <translation>
            <numerusform>%1 kam %n Minute lang nicht voran und wurde gestoppt.</numerusform>
            <numerusform>%1 kam %n Minuten lang nicht voran und wurde gestoppt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minutes and was stopped.</source>
        <translation>
            <numerusform>%1 kam %n Minute lang nicht voran und wurde gestoppt.</numerusform>
            <numerusform>%1 kam %n Minuten lang nicht voran und wurde gestoppt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s and was stopped.</source>
        <translation>%1 kam %2 s lang nicht voran und wurde gestoppt.</translation>
    </message>
    <message>
        <source>%1 needed more than %2 MB of memory and was stopped.</source>
        <translation>%1 brauchte mehr als %2 MB Arbeitsspeicher und wurde gestoppt.</translation>
    </message>
</context>
<context>
    <name>ProgressParser</name>
    <message>
        <source>Compressing</source>
        <translation>Wird komprimiert</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Wird umgewandelt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is available</source>
        <translation>Tidalbyte %1 ist verfügbar</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>Sie haben Version %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Download-Seite öffnen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>Es konnte nicht nach Aktualisierungen gesucht werden</translation>
    </message>
    <message>
        <source>You&apos;re up to date!</source>
        <translation>Sie sind auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is the newest version.</source>
        <translation>Tidalbyte %1 ist die neueste Version.</translation>
    </message>
</context>
<context>
    <name>ReaderProcess</name>
    <message>
        <source>the reader did not start</source>
        <translation>der Leser ist nicht gestartet</translation>
    </message>
</context>
<context>
    <name>ReaderStop</name>
    <message numerus="yes">
        <source>“%1” could not be read: its reader was still busy after %n seconds.</source>
        <translation>
            <numerusform>„%1“ konnte nicht gelesen werden: Der Leser war nach %n Sekunde noch beschäftigt.</numerusform>
            <numerusform>„%1“ konnte nicht gelesen werden: Der Leser war nach %n Sekunden noch beschäftigt.</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” needs more memory than %2 MB to open.</source>
        <translation>„%1“ braucht zum Öffnen mehr als %2 MB Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Reading “%1” was stopped.</source>
        <translation>Das Lesen von „%1“ wurde gestoppt.</translation>
    </message>
    <message>
        <source>“%1” could not be read: its reader stopped.</source>
        <translation>„%1“ konnte nicht gelesen werden: Der Leser wurde beendet.</translation>
    </message>
</context>
<context>
    <name>RelativeTimeText</name>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>vor %1</translation>
    </message>
    <message numerus="yes">
        <source>%n yr.</source>
        <translation>
            <numerusform>%n J.</numerusform>
            <numerusform>%n J.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mo.</source>
        <translation>
            <numerusform>%n Mon.</numerusform>
            <numerusform>%n Mon.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wk.</source>
        <translation>
            <numerusform>%n Wo.</numerusform>
            <numerusform>%n Wo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hr.</source>
        <translation>
            <numerusform>%n Std.</numerusform>
            <numerusform>%n Std.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min.</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sec.</source>
        <translation>
            <numerusform>%n Sek.</numerusform>
            <numerusform>%n Sek.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RequestStatus</name>
    <message>
        <source>Pending</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>Angenommen</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Testflight</source>
        <translation>Testflight</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>In Arbeit</translation>
    </message>
</context>
<context>
    <name>RevealOutputButton</name>
    <message>
        <source>Reveal</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>Show the outputs in the file manager</source>
        <translation>Die Ausgaben im Dateimanager zeigen</translation>
    </message>
</context>
<context>
    <name>RunControlsView</name>
    <message>
        <source>Cancel all</source>
        <translation>Alle abbrechen</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Pause after current file</source>
        <translation>Nach der aktuellen Datei pausieren</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>Wird komprimiert</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Wird umgewandelt</translation>
    </message>
    <message>
        <source>Pausing after current file...</source>
        <translation>Pause nach der aktuellen Datei …</translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n file)</source>
        <translation>
            <numerusform>Fortsetzen (%n Datei)</numerusform>
            <numerusform>Fortsetzen (%n Dateien)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n files)</source>
        <translation>
            <numerusform>Fortsetzen (%n Datei)</numerusform>
            <numerusform>Fortsetzen (%n Dateien)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files</source>
        <comment>the file being compressed of all</comment>
        <translation>
            <numerusform>%1/%n Datei</numerusform>
            <numerusform>%1/%n Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFailuresView</name>
    <message>
        <source>The file failed</source>
        <translation>Die Datei ist fehlgeschlagen</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… und %n weitere</numerusform>
            <numerusform>… und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Details zu %1</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files failed</source>
        <translation>
            <numerusform>%n von %1 Dateien ist fehlgeschlagen</numerusform>
            <numerusform>%n von %1 Dateien sind fehlgeschlagen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFeedback</name>
    <message>
        <source>Compression finished 🎉</source>
        <translation>Komprimierung fertig 🎉</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This EPUB is copy-protected</source>
        <translation>Dieses EPUB ist kopiergeschützt</translation>
    </message>
    <message>
        <source>

Use a DRM-free EPUB instead — for example a book you exported yourself, or one sold without copy protection.</source>
        <translation>

Verwenden Sie stattdessen ein EPUB ohne DRM – etwa ein selbst exportiertes Buch oder eines, das ohne Kopierschutz verkauft wird.</translation>
    </message>
    <message>
        <source>Compression failed</source>
        <translation>Komprimierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>

Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>

Für die PDF-Komprimierung wird Ghostscript benötigt. Falls Sie es noch nicht eingerichtet haben, lesen Sie unsere Anleitung.</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>Anleitung öffnen</translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n Datei in %1 gespeichert. Klicken, um sie im Dateimanager zu öffnen</numerusform>
            <numerusform>%n Dateien in %1 gespeichert. Klicken, um sie im Dateimanager zu öffnen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n Datei in %1 gespeichert. Klicken, um sie im Dateimanager zu öffnen</numerusform>
            <numerusform>%n Dateien in %1 gespeichert. Klicken, um sie im Dateimanager zu öffnen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file could not be compressed</source>
        <translation>
            <numerusform>%n Datei konnte nicht komprimiert werden</numerusform>
            <numerusform>%n Dateien konnten nicht komprimiert werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be compressed</source>
        <translation>
            <numerusform>%n Datei konnte nicht komprimiert werden</numerusform>
            <numerusform>%n Dateien konnten nicht komprimiert werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1</source>
        <translation>
            <numerusform>%n Datei in %1 gespeichert</numerusform>
            <numerusform>%n Dateien in %1 gespeichert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1</source>
        <translation>
            <numerusform>%n Datei in %1 gespeichert</numerusform>
            <numerusform>%n Dateien in %1 gespeichert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>%n Original behalten</numerusform>
            <numerusform>%n Originale behalten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>%n Original behalten</numerusform>
            <numerusform>%n Originale behalten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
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
        <translation>%1. Klicken, um sie im Dateimanager zu öffnen</translation>
    </message>
    <message>
        <source>No file got smaller</source>
        <translation>Keine Datei wurde kleiner</translation>
    </message>
</context>
<context>
    <name>RunSummaryView</name>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 eingespart</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>  (original kept)</source>
        <translation>  (Original behalten)</translation>
    </message>
</context>
<context>
    <name>SVGProcessor</name>
    <message>
        <source>Failed to initialize SVG</source>
        <translation>SVG konnte nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>SVG cannot be converted to %1</source>
        <translation>SVG kann nicht in %1 umgewandelt werden</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>„%1“ kann nicht mit %2 × %3 Pixeln gezeichnet werden</translation>
    </message>
    <message>
        <source>Cannot encode “%1” as JPEG</source>
        <translation>„%1“ kann nicht als JPEG kodiert werden</translation>
    </message>
    <message>
        <source>Failed to initialize PNG</source>
        <translation>PNG konnte nicht vorbereitet werden</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>File Management</source>
        <translation>Dateiverwaltung</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>Ordnerüberwachung</translation>
    </message>
    <message>
        <source>Drop Zone</source>
        <translation>Ablagezone</translation>
    </message>
    <message>
        <source>PDF Compression</source>
        <translation>PDF-Komprimierung</translation>
    </message>
    <message>
        <source>AI Renaming</source>
        <translation>KI-Umbenennung</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Danksagungen</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>SettingsV2View</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Keyboard shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>SingleFilePreviewView</name>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen …</translation>
    </message>
</context>
<context>
    <name>SleepCountdown</name>
    <message>
        <source>Putting computer to sleep</source>
        <translation>Rechner wird in den Ruhezustand versetzt</translation>
    </message>
    <message>
        <source>Sleep Now</source>
        <translation>Jetzt Ruhezustand</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>Your computer will go to sleep in %n seconds.</source>
        <translation>
            <numerusform>Ihr Rechner geht in %n Sekunde in den Ruhezustand.</numerusform>
            <numerusform>Ihr Rechner geht in %n Sekunden in den Ruhezustand.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SoundArguments</name>
    <message>
        <source>“%1” has sound of %2 channels, more than the output’s sound format (%3) holds: it was left as it is rather than mixing its channels together</source>
        <translation>„%1“ hat Ton mit %2 Kanälen, mehr als das Tonformat der Ausgabe (%3) fasst: Die Datei blieb, wie sie ist, statt ihre Kanäle zusammenzumischen</translation>
    </message>
    <message>
        <source>“%1” has sound in the layout %2, whose speakers the output’s sound format (%3) has no places for: it was left as it is rather than playing its channels from other speakers</source>
        <translation>„%1“ hat Ton in der Kanalanordnung %2, für deren Lautsprecher das Tonformat der Ausgabe (%3) keine Plätze hat: Die Datei blieb, wie sie ist, statt ihre Kanäle über andere Lautsprecher wiederzugeben</translation>
    </message>
</context>
<context>
    <name>StartView</name>
    <message>
        <source>Welcome to</source>
        <translation>Willkommen bei</translation>
    </message>
    <message>
        <source>Make videos, images, GIFs, and PDFs smaller.</source>
        <translation>Videos, Bilder, GIFs und PDFs verkleinern.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Restart to apply language?</source>
        <translation>Neu starten, um die Sprache zu übernehmen?</translation>
    </message>
    <message>
        <source>Restart Tidalbyte to use the new language.</source>
        <translation>Starten Sie Tidalbyte neu, um die neue Sprache zu verwenden.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>SubfolderProcessing</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>SvgDocument</name>
    <message>
        <source>“%1” is not a readable SVG document</source>
        <translation>„%1“ ist kein lesbares SVG-Dokument</translation>
    </message>
    <message>
        <source>“%1” has no drawing size</source>
        <translation>„%1“ hat keine Zeichengröße</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>„%1“ kann nicht mit %2 × %3 Pixeln gezeichnet werden</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: out of memory</source>
        <translation>„%1“ kann nicht gezeichnet werden: nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: %2</source>
        <translation>„%1“ kann nicht gezeichnet werden: %2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>“%1” is too large to open (more than %2 MB of SVG text)</source>
        <translation>„%1“ ist zu groß zum Öffnen (mehr als %2 MB SVG-Text)</translation>
    </message>
    <message>
        <source>“%1” is too large to open (not enough memory to read it)</source>
        <translation>„%1“ ist zu groß zum Öffnen (nicht genug Arbeitsspeicher zum Lesen)</translation>
    </message>
</context>
<context>
    <name>TIFFProcessor</name>
    <message>
        <source>Failed to initialize TIFF</source>
        <translation>TIFF konnte nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>Failed to initialize TIFF: </source>
        <translation>TIFF konnte nicht vorbereitet werden: </translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Remove tag</source>
        <translation>Schlagwort entfernen</translation>
    </message>
</context>
<context>
    <name>TargetSizeRow</name>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>Zieldateigröße</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>TargetVideoFPS</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
    </message>
</context>
<context>
    <name>TiffWriter</name>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>no image</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>cannot create the file</source>
        <translation>die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the data could not be written</source>
        <translation>die Daten konnten nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ToolPaths</name>
    <message>
        <source>gifski is not installed, and GIF output needs it. Choose Help ▸ Install Missing Tools to download it.</source>
        <translation>gifski ist nicht installiert, wird aber für die GIF-Ausgabe gebraucht. Wählen Sie Hilfe ▸ Fehlende Werkzeuge installieren, um es herunterzuladen.</translation>
    </message>
    <message>
        <source>pngquant is not installed, and PNG compression needs it. Install it with: %1</source>
        <translation>pngquant ist nicht installiert, wird aber für die PNG-Komprimierung gebraucht. Installieren mit: %1</translation>
    </message>
    <message>
        <source>Ghostscript is not installed, and PDF compression needs it. Install it with: %1</source>
        <translation>Ghostscript ist nicht installiert, wird aber für die PDF-Komprimierung gebraucht. Installieren mit: %1</translation>
    </message>
    <message>
        <source>FFmpeg is not installed, and this conversion needs it. Install it with: %1</source>
        <translation>FFmpeg ist nicht installiert, wird aber für diese Umwandlung gebraucht. Installieren mit: %1</translation>
    </message>
</context>
<context>
    <name>ToolProcess</name>
    <message>
        <source>The GIF encoder did not keep every frame</source>
        <translation>Der GIF-Encoder hat nicht alle Einzelbilder behalten</translation>
    </message>
    <message>
        <source>The frames of the GIF could not be read</source>
        <translation>Die Einzelbilder des GIF konnten nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>The Trash cannot take this file</source>
        <translation>Der Papierkorb kann diese Datei nicht aufnehmen</translation>
    </message>
    <message>
        <source>The file is still in its place</source>
        <translation>Die Datei liegt noch an ihrem Platz</translation>
    </message>
    <message>
        <source>The Trash cannot take this file: %1</source>
        <translation>Der Papierkorb kann diese Datei nicht aufnehmen: %1</translation>
    </message>
    <message>
        <source>The file is on another file system than the Trash</source>
        <translation>Die Datei liegt auf einem anderen Dateisystem als der Papierkorb</translation>
    </message>
    <message>
        <source>The Trash has no free name for this file</source>
        <translation>Der Papierkorb hat keinen freien Namen für diese Datei</translation>
    </message>
</context>
<context>
    <name>TrimBar</name>
    <message>
        <source>Trim</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Trim video</source>
        <translation>Video zuschneiden</translation>
    </message>
</context>
<context>
    <name>UpdateDependenciesView</name>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>Ohne die fehlenden Werkzeuge fortfahren</translation>
    </message>
</context>
<context>
    <name>UpdateFeedReader</name>
    <message>
        <source>The update feed is not readable.</source>
        <translation>Der Update-Feed ist nicht lesbar.</translation>
    </message>
    <message>
        <source>An update check is already running.</source>
        <translation>Es läuft bereits eine Suche nach Aktualisierungen.</translation>
    </message>
    <message>
        <source>The update feed did not answer in time.</source>
        <translation>Der Update-Feed hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The update feed is larger than any feed can be.</source>
        <translation>Der Update-Feed ist größer, als ein Feed sein kann.</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsV2View</name>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Aktuelle Version: %1</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Tidalbyte only tells you about a new version; you download it yourself from the page it names.</source>
        <translation>Tidalbyte meldet nur eine neue Version; Sie laden sie selbst von der genannten Seite herunter.</translation>
    </message>
</context>
<context>
    <name>UpvoteButton</name>
    <message>
        <source>Remove your upvote</source>
        <translation>Ihre Stimme zurückziehen</translation>
    </message>
    <message>
        <source>Upvote</source>
        <translation>Dafür stimmen</translation>
    </message>
    <message numerus="yes">
        <source>%n upvote</source>
        <translation>
            <numerusform>%n Stimme</numerusform>
            <numerusform>%n Stimmen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n upvotes</source>
        <translation>
            <numerusform>%n Stimme</numerusform>
            <numerusform>%n Stimmen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VantaflowApp</name>
    <message>
        <source>About Tidalbyte</source>
        <translation>Über Tidalbyte</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>Komprimierungsverlauf</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>Feedback-Board</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>📘 Documentation</source>
        <translation>📘 Dokumentation</translation>
    </message>
    <message>
        <source>📝 Changelog</source>
        <translation>📝 Änderungsprotokoll</translation>
    </message>
    <message>
        <source>📨 Submit Feedback</source>
        <translation>📨 Feedback senden</translation>
    </message>
    <message>
        <source>💬 Join Telegram community</source>
        <translation>💬 Der Telegram-Community beitreten</translation>
    </message>
    <message>
        <source>💌 Email </source>
        <translation>💌 E-Mail </translation>
    </message>
    <message>
        <source>Debug Log…</source>
        <translation>Fehlerprotokoll …</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>© 2026 The Tidalbyte developers. All rights reserved.</source>
        <translation>© 2026 Die Tidalbyte-Entwickler. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Install Missing Tools…</source>
        <translation>Fehlende Werkzeuge installieren …</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: %1</source>
        <translation>Das eingefügte Bild wurde nicht übernommen: %1</translation>
    </message>
    <message>
        <source>it could not be read as a picture</source>
        <translation>es konnte nicht als Bild gelesen werden</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: it could not be saved as a file</source>
        <translation>Das eingefügte Bild wurde nicht übernommen: Es konnte nicht als Datei gespeichert werden</translation>
    </message>
</context>
<context>
    <name>VideoDecoder::State</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>Eine Wiedergabeliste, keine Mediendatei</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>Es konnte kein Bild dekodiert werden</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>Keine Videospur</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>Der Video-Decoder ließ sich nicht öffnen</translation>
    </message>
</context>
<context>
    <name>VideoDimension</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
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
        <translation>Maximale Breite</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Maximale Höhe</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>Maximale lange Seite</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>Maximale kurze Seite</translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>Same as input</source>
        <translation>Wie die Eingabe</translation>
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
        <translation>MP3 (Audio)</translation>
    </message>
</context>
<context>
    <name>VideoOptionsView</name>
    <message>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Videoauflösung</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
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
        <translation>GIF-Qualität</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF-Abmessungen</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>Transparenz erhalten</translation>
    </message>
    <message>
        <source>Checking audio track...</source>
        <translation>Tonspur wird geprüft …</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Ton entfernen</translation>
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
        <translation>Video</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>This video cannot be shown</source>
        <translation>Dieses Video kann nicht angezeigt werden</translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>Highest</source>
        <translation>Höchste</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>Annehmbar</translation>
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
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>Custom (%1)</source>
        <translation>Benutzerdefiniert (%1)</translation>
    </message>
</context>
<context>
    <name>WatchSetting</name>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video and image</source>
        <translation>Video und Bild</translation>
    </message>
</context>
<context>
    <name>WatchSettingCell</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>WatchSettingView</name>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>%1 übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>Videoqualität</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>Videoauflösung</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>Ton entfernen</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Image size value</source>
        <translation>Bildgrößenwert</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>Maximale Tiefe</translation>
    </message>
    <message>
        <source>Wait for file to finish writing</source>
        <translation>Warten, bis die Datei fertig geschrieben ist</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>Eingabedatei entfernen</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>Custom output folder</source>
        <translation>Eigener Ausgabeordner</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>Format des Ausgabedateinamens</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>Der Wert ist zu groß</translation>
    </message>
    <message>
        <source>Value must be between 0 and 60</source>
        <translation>Der Wert muss zwischen 0 und 60 liegen</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>Der Wert muss eine positive ganze Zahl sein</translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n second.</source>
        <translation>
            <numerusform>Erst komprimieren, wenn sich die Dateigröße so viele Sekunden nicht geändert hat. Nützlich bei Netzwerkübertragungen, bei denen Dateien in Teilen ankommen. Auch bei 0 wartet eine Datei %n Sekunde.</numerusform>
            <numerusform>Erst komprimieren, wenn sich die Dateigröße so viele Sekunden nicht geändert hat. Nützlich bei Netzwerkübertragungen, bei denen Dateien in Teilen ankommen. Auch bei 0 wartet eine Datei %n Sekunden.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n seconds.</source>
        <translation>
            <numerusform>Erst komprimieren, wenn sich die Dateigröße so viele Sekunden nicht geändert hat. Nützlich bei Netzwerkübertragungen, bei denen Dateien in Teilen ankommen. Auch bei 0 wartet eine Datei %n Sekunde.</numerusform>
            <numerusform>Erst komprimieren, wenn sich die Dateigröße so viele Sekunden nicht geändert hat. Nützlich bei Netzwerkübertragungen, bei denen Dateien in Teilen ankommen. Auch bei 0 wartet eine Datei %n Sekunden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watcher</name>
    <message>
        <source>Files in a watched folder were left out</source>
        <translation>Dateien in einem überwachten Ordner wurden ausgelassen</translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n file(s) whose names are not UTF-8 could not be reached under another name and were left as they are: %2</source>
        <translation>
            <numerusform>In „%1“ war %n Datei, deren Name kein UTF-8 ist, unter keinem anderen Namen erreichbar und blieb, wie sie ist: %2</numerusform>
            <numerusform>In „%1“ waren %n Dateien, deren Namen kein UTF-8 sind, unter keinem anderen Namen erreichbar und blieben, wie sie sind: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n item(s) have paths longer than the %2 bytes Linux opens and were left as they are: %3</source>
        <translation>
            <numerusform>In „%1“ hat %n Element einen Pfad, der länger ist als die %2 Bytes, die Linux öffnet, und blieb, wie es ist: %3</numerusform>
            <numerusform>In „%1“ haben %n Elemente Pfade, die länger sind als die %2 Bytes, die Linux öffnet, und blieben, wie sie sind: %3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebPAnimation</name>
    <message>
        <source>the animation&apos;s data is damaged</source>
        <translation>die Daten der Animation sind beschädigt</translation>
    </message>
</context>
<context>
    <name>WebPCoder</name>
    <message>
        <source>Failed to load image</source>
        <translation>Bild konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Failed to load image: </source>
        <translation>Bild konnte nicht geladen werden: </translation>
    </message>
    <message>
        <source>Failed to encode WebP image</source>
        <translation>WebP-Bild konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>Failed to write WebP image: </source>
        <translation>WebP-Bild konnte nicht geschrieben werden: </translation>
    </message>
</context>
<context>
    <name>WholeNumberField</name>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>%1 übernehmen</translation>
    </message>
</context>
<context>
    <name>WholeNumberInput</name>
    <message>
        <source>Value is too large</source>
        <translation>Der Wert ist zu groß</translation>
    </message>
</context>
<context>
    <name>WindowEdgeGrip</name>
    <message>
        <source>Resize window</source>
        <translation>Fenstergröße ändern</translation>
    </message>
</context>
</TS>
