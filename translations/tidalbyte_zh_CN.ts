<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AIRenamingManager</name>
    <message>
        <source>Runs entirely on your machine. Nothing is sent to a server.</source>
        <translation>完全在本机运行，不会向任何服务器发送数据。</translation>
    </message>
    <message>
        <source>Image thumbnails are sent to the server at %1.</source>
        <translation>图片缩略图会发送到位于 %1 的服务器。</translation>
    </message>
    <message>
        <source>Image thumbnails are sent unencrypted to the server at %1.</source>
        <translation>图片缩略图会以未加密方式发送到位于 %1 的服务器。</translation>
    </message>
    <message>
        <source>Failed to rename: </source>
        <translation>重命名失败：</translation>
    </message>
</context>
<context>
    <name>AIRenamingPreset</name>
    <message>
        <source>Descriptive</source>
        <translation>描述性</translation>
    </message>
    <message>
        <source>SEO Friendly</source>
        <translation>SEO 友好</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>简短</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>技术性</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>AIRenamingProviderType</name>
    <message>
        <source>Ollama (Local)</source>
        <translation>Ollama（本地）</translation>
    </message>
</context>
<context>
    <name>AIRenamingSettingsView</name>
    <message>
        <source>Enable AI Renaming</source>
        <translation>启用 AI 重命名</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>服务提供方</translation>
    </message>
    <message>
        <source>API Key</source>
        <translation>API 密钥</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>Stored securely in your keyring</source>
        <translation>已安全保存在密钥环中</translation>
    </message>
    <message>
        <source>Not stored: no keyring (Secret Service) answers, so AI renaming cannot use this key.</source>
        <translation>未保存：没有密钥环（Secret Service）响应，因此 AI 重命名无法使用此密钥。</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Compare model pricing</source>
        <translation>比较模型价格</translation>
    </message>
    <message>
        <source>Ollama server address</source>
        <translation>Ollama 服务器地址</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Refresh models</source>
        <translation>刷新模型</translation>
    </message>
    <message>
        <source>Install a vision model with: ollama pull llava</source>
        <translation>使用以下命令安装视觉模型：ollama pull llava</translation>
    </message>
    <message>
        <source>Naming Style</source>
        <translation>命名风格</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Custom prompt</source>
        <translation>自定义提示词</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Max filename length</source>
        <translation>文件名最大长度</translation>
    </message>
    <message>
        <source>No models found</source>
        <translation>未找到模型</translation>
    </message>
</context>
<context>
    <name>APNGCoder</name>
    <message>
        <source>Failed to encode animated PNG image</source>
        <translation>无法编码动态 PNG 图像</translation>
    </message>
    <message>
        <source>Failed to write PNG image: </source>
        <translation>无法写入 PNG 图像：</translation>
    </message>
</context>
<context>
    <name>AboutSettingsView</name>
    <message>
        <source>Reset onboarding?</source>
        <translation>重置新手引导？</translation>
    </message>
    <message>
        <source>The main window will show the first-run steps again.</source>
        <translation>主窗口将再次显示首次启动的步骤。</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>更新日志</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Support email</source>
        <translation>支持邮箱</translation>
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
        <translation>应用版本</translation>
    </message>
    <message>
        <source>Clear cache and reset onboarding</source>
        <translation>清除缓存并重置新手引导</translation>
    </message>
    <message>
        <source>The tools Tidalbyte downloaded (%1) are moved to the Trash and downloaded again; tools you installed yourself stay.</source>
        <translation>Tidalbyte 下载的工具（%1）将被移到回收站并重新下载；您自行安装的工具会保留。</translation>
    </message>
</context>
<context>
    <name>AdvancedSettingsV2View</name>
    <message>
        <source>Automatic hardware acceleration</source>
        <translation>自动硬件加速</translation>
    </message>
    <message>
        <source>CPU cores for compression</source>
        <translation>用于压缩的 CPU 核心数</translation>
    </message>
    <message>
        <source>Limiting cores can improve system performance during compression</source>
        <translation>限制核心数可让系统在压缩时保持流畅</translation>
    </message>
    <message>
        <source>Video encoding codec</source>
        <translation>视频编码格式</translation>
    </message>
    <message>
        <source>H.264 or H.265?</source>
        <translation>H.264 还是 H.265？</translation>
    </message>
    <message>
        <source>Smallest files, but much slower to encode. Most players can&apos;t play H.266 yet.</source>
        <translation>文件最小，但编码慢得多。大多数播放器尚不支持播放 H.266。</translation>
    </message>
    <message>
        <source>Target video FPS</source>
        <translation>目标视频帧率</translation>
    </message>
    <message>
        <source>Retain image metadata (EXIF, IPTC)</source>
        <translation>保留图片元数据（EXIF、IPTC）</translation>
    </message>
    <message>
        <source>Output image file size could be affected</source>
        <translation>可能影响输出文件大小</translation>
    </message>
    <message>
        <source>Preserve color profile (ICC)</source>
        <translation>保留颜色配置文件（ICC）</translation>
    </message>
    <message>
        <source>Maintains original color space. May slightly increase file size.</source>
        <translation>保持原始色彩空间，可能会略微增大文件。</translation>
    </message>
    <message>
        <source>Retain creation date</source>
        <translation>保留创建日期</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s creation date.</source>
        <translation>压缩后的文件和镜像文件夹保留原文件的创建日期。</translation>
    </message>
    <message>
        <source>Linux can read a file&apos;s creation date but cannot set it, so outputs get their own.</source>
        <translation>Linux 可以读取文件的创建日期，但无法设置，因此输出文件会有自己的创建日期。</translation>
    </message>
    <message>
        <source>Retain modification date</source>
        <translation>保留修改日期</translation>
    </message>
    <message>
        <source>Compressed files and mirrored folders keep the original&apos;s modification date.</source>
        <translation>压缩后的文件和镜像文件夹保留原文件的修改日期。</translation>
    </message>
    <message>
        <source>If the video fps is smaller than target fps, the fps won&apos;t change</source>
        <translation>若视频帧率低于目标帧率，则保持不变</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Move Originals to the Trash?</source>
        <translation>将原文件移到回收站？</translation>
    </message>
    <message>
        <source>Move to Trash After Compressing</source>
        <translation>压缩后移到回收站</translation>
    </message>
    <message>
        <source>Keep Originals</source>
        <translation>保留原文件</translation>
    </message>
    <message>
        <source>Nothing was compressed</source>
        <translation>未压缩任何文件</translation>
    </message>
    <message>
        <source>Tidalbyte does not yet compress files handed to it by other programs or links. The files were left unchanged.</source>
        <translation>Tidalbyte 暂不压缩由其他程序或链接传入的文件。这些文件未被更改。</translation>
    </message>
    <message>
        <source>watched folders</source>
        <translation>监视的文件夹</translation>
    </message>
    <message>
        <source>clipboard compression</source>
        <translation>剪贴板压缩</translation>
    </message>
    <message>
        <source>the drop zone</source>
        <translation>拖放区</translation>
    </message>
    <message>
        <source>Tidalbyte keeps running</source>
        <translation>Tidalbyte 仍在运行</translation>
    </message>
    <message>
        <source>It stays on for %1. Start Tidalbyte again to get its window back.</source>
        <translation>它会为%1保持运行。再次启动 Tidalbyte 即可找回窗口。</translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original file to the Trash after compressing it.</source>
        <translation>
            <numerusform>一个链接请求在压缩后将 %n 个原文件移到回收站。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A link asks to move %n original files to the Trash after compressing them.</source>
        <translation>
            <numerusform>一个链接请求在压缩后将 %n 个原文件移到回收站。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1以及另外 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>未压缩</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its path is longer than the %2 bytes Linux allows. The file was left unchanged.</source>
        <translation>无法打开 %1：其路径超过了 Linux 允许的 %2 字节。文件未作更改。</translation>
    </message>
    <message>
        <source>%1 cannot be opened: the name is not valid UTF-8, and no other name could be made to reach it. The file was left unchanged.</source>
        <translation>无法打开 %1：其名称不是有效的 UTF-8，也无法建立其他名称来访问它。文件未作更改。</translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
</context>
<context>
    <name>AppWindow</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
</context>
<context>
    <name>AppearanceSettingsV2View</name>
    <message>
        <source>The small window at the top of the screen that shows work started outside the main window.</source>
        <translation>屏幕顶部的小窗口，用于显示在主窗口之外开始的任务。</translation>
    </message>
    <message>
        <source>Show confetti when compression finishes</source>
        <translation>压缩完成时显示彩纸</translation>
    </message>
    <message>
        <source>Requires &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt; to be installed. &lt;a href=&quot;%2&quot;&gt;Read the docs&lt;/a&gt; or &lt;a href=&quot;%3&quot;&gt;test confetti&lt;/a&gt;</source>
        <translation>需要安装 &lt;a href=&quot;%1&quot;&gt;Raycast&lt;/a&gt;。&lt;a href=&quot;%2&quot;&gt;阅读文档&lt;/a&gt;或&lt;a href=&quot;%3&quot;&gt;测试彩纸&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Progress at the top of the screen</source>
        <translation>屏幕顶部的进度</translation>
    </message>
    <message>
        <source>System tray icon style</source>
        <translation>系统托盘图标样式</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>In progress</source>
        <translation>进行中</translation>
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
            <numerusform>%Ln 字节</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln 字节</numerusform>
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
        <translation>无法将其读取为图片</translation>
    </message>
    <message>
        <source>Not compressed</source>
        <translation>未压缩</translation>
    </message>
    <message>
        <source>The copied picture was not taken: %1</source>
        <translation>未采用复制的图片：%1</translation>
    </message>
</context>
<context>
    <name>CloseShortcut</name>
    <message>
        <source>Close Window</source>
        <translation>关闭窗口</translation>
    </message>
</context>
<context>
    <name>Codec</name>
    <message>
        <source>H.264 (Recommended)</source>
        <translation>H.264（推荐）</translation>
    </message>
    <message>
        <source>H.265/HEVC</source>
        <translation>H.265/HEVC</translation>
    </message>
    <message>
        <source>H.266/VVC (Experimental)</source>
        <translation>H.266/VVC（实验性）</translation>
    </message>
</context>
<context>
    <name>CommandLineHelp</name>
    <message>
        <source>Usage: tidalbyte [OPTION] [FILE… | tidalbyte://LINK…]</source>
        <translation>用法：tidalbyte [选项] [文件… | tidalbyte://链接…]</translation>
    </message>
    <message>
        <source>Makes media files smaller and converts them. Files and links given here go to the Tidalbyte
that already runs, or start it.</source>
        <translation>缩小并转换媒体文件。此处给出的文件和链接会交给已在运行的 Tidalbyte，
或启动它。</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>显示此帮助并退出</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>显示版本并退出</translation>
    </message>
    <message>
        <source>every argument after it is a file or a link</source>
        <translation>其后的每个参数都是文件或链接</translation>
    </message>
</context>
<context>
    <name>CommandlineHelper</name>
    <message>
        <source>EPUB compression is handled internally</source>
        <translation>EPUB 压缩在程序内部完成</translation>
    </message>
    <message>
        <source>Video has no audio track to extract</source>
        <translation>视频没有可提取的音轨</translation>
    </message>
    <message>
        <source>Your FFmpeg build doesn&apos;t support H.266/VVC encoding</source>
        <translation>您的 FFmpeg 版本不支持 H.266/VVC 编码</translation>
    </message>
    <message>
        <source>gifski setting is incorrect</source>
        <translation>gifski 设置不正确</translation>
    </message>
    <message>
        <source>FFmpeg setting is not correct</source>
        <translation>FFmpeg 设置不正确</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for the GIF frames</source>
        <translation>无法为 GIF 帧创建临时文件夹</translation>
    </message>
    <message>
        <source>pngquant setting is incorrect</source>
        <translation>pngquant 设置不正确</translation>
    </message>
    <message>
        <source>Ghostscript setting is incorrect</source>
        <translation>Ghostscript 设置不正确</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>FFmpeg 设置不正确</translation>
    </message>
    <message>
        <source>“%1” is %2 × %3 pixels: a video must be at least 2 pixels wide and high to be encoded</source>
        <translation>“%1”为 %2 × %3 像素：视频的宽和高都必须至少为 2 像素才能编码</translation>
    </message>
    <message>
        <source>“%1” is too large to make into a GIF: frames of %2 × %3 pixels would need about %4 MB of memory, more than the %5 MB a tool may use</source>
        <translation>“%1”太大，无法制作成 GIF：%2 × %3 像素的帧大约需要 %4 MB 内存，超过了工具可使用的 %5 MB</translation>
    </message>
</context>
<context>
    <name>CompressDialogs</name>
    <message>
        <source>Media files (%1)</source>
        <translation>媒体文件（%1）</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CompressHistoryView</name>
    <message>
        <source>No files has been compressed</source>
        <translation>尚未压缩任何文件</translation>
    </message>
    <message>
        <source>Your compression history will appear here.</source>
        <translation>您的压缩历史将显示在这里。</translation>
    </message>
    <message>
        <source>Keep compression history</source>
        <translation>保留压缩历史</translation>
    </message>
    <message>
        <source>Latest compression:</source>
        <translation>最近一次压缩：</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Before the number of rows a page of the history shows.</extracomment>
        <translation>显示</translation>
    </message>
    <message>
        <source>Data is stored locally on your device.</source>
        <translation>数据仅保存在您的设备上。</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>压缩历史</translation>
    </message>
    <message>
        <source>Total compressed files: %1</source>
        <translation>已压缩文件总数：%1</translation>
    </message>
    <message>
        <source>Total reduced size: %1</source>
        <translation>共节省：%1</translation>
    </message>
    <message>
        <source>Disabling this will also clear the compression history</source>
        <translation>关闭此项也会清除压缩历史</translation>
    </message>
</context>
<context>
    <name>CompressIntake</name>
    <message>
        <source>Invalid value</source>
        <translation>无效的值</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
    <message>
        <source>Ghostscript is not installed</source>
        <translation>未安装 Ghostscript</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>压缩 PDF 需要 Ghostscript。如果尚未安装，请查看我们的指南。</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>打开指南</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>“%1” was left out: Tidalbyte does not compress files of its kind</source>
        <translation>已略过“%1”：Tidalbyte 不压缩此类文件</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: Tidalbyte does not compress files of their kinds (%1)</source>
        <translation>
            <numerusform>已略过 %n 个文件：Tidalbyte 不压缩这些类型的文件（%1）</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its path is longer than the %2 bytes Linux allows</source>
        <translation>已略过“%1”：其路径超过了 Linux 允许的 %2 字节</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their paths are longer than the %2 bytes Linux allows (%1)</source>
        <translation>
            <numerusform>已略过 %n 个文件：其路径超过了 Linux 允许的 %2 字节（%1）</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” was left out: its name is not UTF-8, and no other name could be made to reach it</source>
        <translation>已略过“%1”：其名称不是 UTF-8，也无法建立其他名称来访问它</translation>
    </message>
    <message numerus="yes">
        <source>%n files were left out: their names are not UTF-8, and no other name could be made to reach them (%1)</source>
        <translation>
            <numerusform>已略过 %n 个文件：其名称不是 UTF-8，也无法建立其他名称来访问它们（%1）</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompressView</name>
    <message>
        <source>Double-click to zoom the window</source>
        <translation>双击以放大窗口</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>反馈板</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Pin window on top: %1</source>
        <translation>窗口置顶：%1</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
</context>
<context>
    <name>CompressionHistoryModel</name>
    <message>
        <source>%1 reduced</source>
        <translation>节省 %1</translation>
    </message>
    <message>
        <source>%1 reduced (%2%)</source>
        <translation>节省 %1（%2%）</translation>
    </message>
</context>
<context>
    <name>CompressionPreset</name>
    <message>
        <source>High Quality</source>
        <translation>高质量</translation>
    </message>
    <message>
        <source>Web Optimized</source>
        <translation>网页优化</translation>
    </message>
    <message>
        <source>Smallest File Size</source>
        <translation>最小文件</translation>
    </message>
    <message>
        <source>Image: %1/%2</source>
        <translation>图片：%1/%2</translation>
    </message>
    <message>
        <source>Video: %1/%2</source>
        <translation>视频：%1/%2</translation>
    </message>
    <message>
        <source>GIF: %1</source>
        <translation>GIF：%1</translation>
    </message>
    <message>
        <source>PDF: %1</source>
        <translation>PDF：%1</translation>
    </message>
    <message>
        <source>EPUB: %1</source>
        <translation>EPUB：%1</translation>
    </message>
</context>
<context>
    <name>CoreCount</name>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
</context>
<context>
    <name>CreditsSettingsView</name>
    <message>
        <source>Tidalbyte is powered by awesome open source projects. Special thanks to:</source>
        <translation>Tidalbyte 基于众多优秀的开源项目，特别感谢：</translation>
    </message>
</context>
<context>
    <name>CutVideoCheck</name>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends at %2 s of %3 s</source>
        <translation>无法将“%1”作为完整视频读取：其数据在第 %2 秒处结束（共 %3 秒）</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its index does</source>
        <translation>无法将“%1”作为完整视频读取：其数据在索引之前结束</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: a part of it runs past the end of the file</source>
        <translation>无法将“%1”作为完整视频读取：其中一部分超出了文件末尾</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last packet is cut off</source>
        <translation>无法将“%1”作为完整视频读取：其最后一个数据包被截断</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last pack is cut off</source>
        <translation>无法将“%1”作为完整视频读取：其最后一个包（pack）被截断</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last cluster is cut off</source>
        <translation>无法将“%1”作为完整视频读取：其最后一个簇被截断</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: fragments it lists are missing</source>
        <translation>无法将“%1”作为完整视频读取：其列出的片段缺失</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: frames its header counts are missing</source>
        <translation>无法将“%1”作为完整视频读取：其文件头所计的帧缺失</translation>
    </message>
    <message>
        <source>The converted file is %1 s long, but “%2” is %3 s: the conversion stopped short, so it was not kept</source>
        <translation>转换后的文件长 %1 秒，但“%2”长 %3 秒：转换提前停止，因此未保留</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its last tag is cut off</source>
        <translation>无法将“%1”作为完整视频读取：其最后一个标签被截断</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: it is shorter than the size it states</source>
        <translation>无法将“%1”作为完整视频读取：文件比其声明的大小短</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: data packets it counts are missing</source>
        <translation>无法将“%1”作为完整视频读取：缺少其计数的数据包</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole video: its data ends before its tags do</source>
        <translation>无法将“%1”作为完整视频读取：其数据在标签结束之前就中断了</translation>
    </message>
</context>
<context>
    <name>DefaultFinderTagsEditor</name>
    <message>
        <source>Add a tag…</source>
        <translation>添加标签…</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <extracomment>The action of a notification: shows the outputs in the file manager.</extracomment>
        <translation>显示</translation>
    </message>
</context>
<context>
    <name>DetailSheet</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>正在加载…</translation>
    </message>
</context>
<context>
    <name>DimensionValueRow</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>无效的值</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>值太大</translation>
    </message>
</context>
<context>
    <name>DoneView</name>
    <message>
        <source>You’re ready to compress.</source>
        <translation>一切就绪，可以开始压缩了。</translation>
    </message>
    <message>
        <source>A few guides to get more out of Tidalbyte.</source>
        <translation>几篇指南，帮您更好地使用 Tidalbyte。</translation>
    </message>
    <message>
        <source>Start compressing</source>
        <translation>开始压缩</translation>
    </message>
</context>
<context>
    <name>DropAreaView</name>
    <message>
        <source>Choose files or a folder</source>
        <translation>选择文件或文件夹</translation>
    </message>
    <message>
        <source>or</source>
        <extracomment>Between &quot;Click to select videos / images / …&quot; and &quot;drop them here&quot;, each on a line of its own.</extracomment>
        <translation>或</translation>
    </message>
    <message>
        <source>drop them here</source>
        <translation>拖放到这里</translation>
    </message>
    <message>
        <source>Click to select videos / images / gifs / pdfs / epubs / folders</source>
        <translation>点击选择视频 / 图片 / GIF / PDF / EPUB / 文件夹</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressSettingsType</name>
    <message>
        <source>Last used settings</source>
        <translation>上次使用的设置</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
</context>
<context>
    <name>DropZoneCompressionFileType</name>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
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
        <translation>未安装 Ghostscript</translation>
    </message>
    <message>
        <source>Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>压缩 PDF 需要 Ghostscript。如果尚未安装，请查看我们的指南。</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>打开指南</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DropZoneMode</name>
    <message>
        <source>Compress</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Compress &amp; Open in App</source>
        <translation>压缩并在应用中打开</translation>
    </message>
</context>
<context>
    <name>DropZoneSettingsV2View</name>
    <message>
        <source>Enable Drop Zone</source>
        <translation>启用拖放区</translation>
    </message>
    <message>
        <source>Show Drop Zone shortcut</source>
        <translation>显示拖放区的快捷键</translation>
    </message>
    <message>
        <source>Drop Zone mode</source>
        <translation>拖放区模式</translation>
    </message>
    <message>
        <source>Compression settings</source>
        <translation>压缩设置</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>删除输入文件</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>文件夹名称</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Change output folder</source>
        <translation>更改输出文件夹</translation>
    </message>
    <message>
        <source>A folder name cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;; not saved.</source>
        <translation>文件夹名称不能包含“/”，也不能是“.”或“..”；未保存。</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>文件类型</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>视频质量</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>视频分辨率</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>视频格式</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>移除音频</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>图片质量</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>GIF 质量</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF 尺寸</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>PDF 质量</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB 质量</translation>
    </message>
</context>
<context>
    <name>DropZoneView</name>
    <message>
        <source>Drop Zone</source>
        <translation>拖放区</translation>
    </message>
    <message>
        <source>Compress or Open in App</source>
        <translation>压缩或在应用中打开</translation>
    </message>
    <message>
        <source>Drop files here to compress</source>
        <translation>将文件拖放到这里进行压缩</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Open in App</source>
        <translation>在应用中打开</translation>
    </message>
</context>
<context>
    <name>EPUBCompressor</name>
    <message>
        <source>Process failed: </source>
        <translation>处理失败：</translation>
    </message>
    <message>
        <source>This EPUB is copy-protected (DRM), so its images are encrypted and can’t be compressed. The original file was left unchanged.</source>
        <translation>此 EPUB 受复制保护（DRM），其中的图片已加密，无法压缩。原文件未被更改。</translation>
    </message>
    <message>
        <source>This file is not a valid EPUB</source>
        <translation>此文件不是有效的 EPUB</translation>
    </message>
    <message>
        <source>Failed to unpack EPUB</source>
        <translation>无法解包 EPUB</translation>
    </message>
    <message>
        <source>Failed to repack EPUB</source>
        <translation>无法重新打包 EPUB</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>method %1</source>
        <translation>方法 %1</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is packed with a compression method Tidalbyte cannot unpack (%3).</source>
        <translation>“%1”未作更改：其条目“%2”使用了 Tidalbyte 无法解压的压缩方法（%3）。</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entries “%2” and “%3” name the same file, and unpacking it would keep only one of them.</source>
        <translation>“%1”未作更改：其条目“%2”和“%3”指向同一个文件，解包时只会保留其中一个。</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” is a file, but its entry “%3” needs a folder of that name.</source>
        <translation>“%1”未作更改：其条目“%2”是文件，但条目“%3”需要一个同名文件夹。</translation>
    </message>
    <message>
        <source>“%1” was left unchanged: its entry “%2” did not come through repacking.</source>
        <translation>“%1”未作更改：其条目“%2”在重新打包后丢失。</translation>
    </message>
</context>
<context>
    <name>EPUBQuality</name>
    <message>
        <source>Best</source>
        <translation>最佳</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>均衡</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
</context>
<context>
    <name>EpubOptionsView</name>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB 质量</translation>
    </message>
</context>
<context>
    <name>FailedFilesList</name>
    <message>
        <source>Failed files</source>
        <translation>失败的文件</translation>
    </message>
</context>
<context>
    <name>FailureCause</name>
    <message>
        <source>“%1” is empty</source>
        <translation>“%1”是空文件</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: its disk is read-only</source>
        <translation>无法在“%1”中保存任何内容：其所在磁盘为只读</translation>
    </message>
    <message>
        <source>Nothing can be saved in “%1”: there is no permission to write there</source>
        <translation>无法在“%1”中保存任何内容：没有写入权限</translation>
    </message>
    <message>
        <source>There is not enough free space in “%1”</source>
        <translation>“%1”中没有足够的可用空间</translation>
    </message>
    <message>
        <source>“%1” cannot be read: its data is damaged or is not what its name says</source>
        <translation>无法读取“%1”：其数据已损坏或与文件名不符</translation>
    </message>
    <message>
        <source>%1 cannot convert what “%2” holds</source>
        <translation>%1 无法转换“%2”的内容</translation>
    </message>
    <message>
        <source>%1 did not write the output file: %2</source>
        <translation>%1 未写入输出文件：%2</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2): %3</source>
        <translation>%1 无法生成输出文件（退出码 %2）：%3</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: there is no permission to read it</source>
        <translation>无法打开“%1”：没有读取它的权限</translation>
    </message>
    <message>
        <source>“%1” is not a file Tidalbyte can compress</source>
        <translation>“%1”不是 Tidalbyte 可以压缩的文件</translation>
    </message>
    <message>
        <source>“%1” cannot be opened: its path is longer than the %2 bytes Linux allows</source>
        <translation>无法打开“%1”：其路径超过了 Linux 允许的 %2 字节</translation>
    </message>
    <message>
        <source>“%1” is not a media file: it is a playlist that names other files</source>
        <translation>“%1”不是媒体文件：它是一个指向其他文件的播放列表</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3”</source>
        <translation>%1 无法解码“%3”的音轨 %2</translation>
    </message>
    <message>
        <source>%1 cannot decode sound track %2 of “%3” (%4)</source>
        <translation>%1 无法解码“%3”的音轨 %2（%4）</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>The file is no longer where it was.</source>
        <translation>文件已不在原来的位置。</translation>
    </message>
    <message>
        <source>Tidalbyte cannot compress this kind of file.</source>
        <translation>Tidalbyte 无法压缩此类文件。</translation>
    </message>
    <message>
        <source>A program Tidalbyte needs for this kind of file is missing or not set up.</source>
        <translation>Tidalbyte 处理此类文件所需的程序缺失或未设置。</translation>
    </message>
    <message>
        <source>The book is copy-protected.</source>
        <translation>该图书受复制保护。</translation>
    </message>
    <message>
        <source>The video has no sound to extract.</source>
        <translation>该视频没有可提取的声音。</translation>
    </message>
    <message>
        <source>The output format cannot keep the video&apos;s transparency.</source>
        <translation>输出格式无法保留视频的透明度。</translation>
    </message>
    <message>
        <source>Compressing took far too long and was stopped.</source>
        <translation>压缩耗时过长，已被停止。</translation>
    </message>
    <message>
        <source>The program doing the work stopped unexpectedly.</source>
        <translation>执行任务的程序意外停止。</translation>
    </message>
    <message>
        <source>The result could not be saved: check the output folder&apos;s permissions and free space.</source>
        <translation>无法保存结果：请检查输出文件夹的权限和可用空间。</translation>
    </message>
    <message>
        <source>The file seems damaged, or its content is not what its name says.</source>
        <translation>文件似乎已损坏，或其内容与文件名不符。</translation>
    </message>
    <message>
        <source>Pages went missing while compressing, so nothing was kept.</source>
        <translation>压缩时丢失了页面，因此未保留任何结果。</translation>
    </message>
    <message>
        <source>Stopped before it was done.</source>
        <translation>在完成前已停止。</translation>
    </message>
    <message>
        <source>The file could not be compressed.</source>
        <translation>无法压缩该文件。</translation>
    </message>
    <message>
        <source>The file is empty: there is nothing in it to compress.</source>
        <translation>文件为空：其中没有可压缩的内容。</translation>
    </message>
    <message>
        <source>The result came out shorter than the file, so it was not kept.</source>
        <translation>结果比原文件短，因此未保留。</translation>
    </message>
    <message>
        <source>You have no permission to read the file.</source>
        <translation>您没有读取该文件的权限。</translation>
    </message>
    <message>
        <source>The file needs a password to be opened.</source>
        <translation>该文件需要密码才能打开。</translation>
    </message>
    <message>
        <source>This is a folder, pipe or device, not a file Tidalbyte can compress.</source>
        <translation>这是文件夹、管道或设备，不是 Tidalbyte 可以压缩的文件。</translation>
    </message>
    <message>
        <source>The file holds no picture to compress or convert.</source>
        <translation>该文件不包含可压缩或转换的画面。</translation>
    </message>
    <message>
        <source>Compressing the file would need more memory than Tidalbyte may use.</source>
        <translation>压缩该文件所需的内存超过了 Tidalbyte 可使用的内存。</translation>
    </message>
</context>
<context>
    <name>Feedback</name>
    <message>
        <source>The data couldn&apos;t be read because the key &quot;%1&quot; is missing.</source>
        <translation>无法读取数据，因为缺少键“%1”。</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a text.</source>
        <translation>无法读取数据，因为“%1”不是文本。</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;%1&quot; is not a whole number.</source>
        <translation>无法读取数据，因为“%1”不是整数。</translation>
    </message>
    <message>
        <source>Invalid date format: </source>
        <translation>日期格式无效：</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;response&quot; is not a text.</source>
        <translation>无法读取数据，因为“response”不是文本。</translation>
    </message>
</context>
<context>
    <name>FeedbackBackendClient</name>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s https address.</source>
        <translation>未设置反馈服务：设置项“%1”需要项目的 https 地址。</translation>
    </message>
    <message>
        <source>No feedback service is set up: the setting &quot;%1&quot; needs the project&apos;s publishable key.</source>
        <translation>未设置反馈服务：设置项“%1”需要项目的公开密钥。</translation>
    </message>
    <message>
        <source>The feedback service sent more data than expected.</source>
        <translation>反馈服务发送的数据超出预期。</translation>
    </message>
    <message>
        <source>The feedback service answered with HTTP status %1.</source>
        <translation>反馈服务返回了 HTTP 状态 %1。</translation>
    </message>
    <message>
        <source>A vote needs the id of its request.</source>
        <translation>投票需要其请求的 ID。</translation>
    </message>
    <message>
        <source>A vote count cannot be below zero.</source>
        <translation>票数不能小于零。</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because it isn&apos;t in the correct format.</source>
        <translation>无法读取数据，因为其格式不正确。</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because &quot;upvotes&quot; is not a whole number.</source>
        <translation>无法读取数据，因为“upvotes”不是整数。</translation>
    </message>
    <message>
        <source>The data couldn&apos;t be read because a row is not an object.</source>
        <translation>无法读取数据，因为某一行不是对象。</translation>
    </message>
    <message>
        <source>The feedback service did not answer in time.</source>
        <translation>反馈服务未能及时响应。</translation>
    </message>
</context>
<context>
    <name>FeedbackBoardView</name>
    <message>
        <source>Feedback Board</source>
        <translation>反馈板</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>New Feedback</source>
        <translation>新建反馈</translation>
    </message>
    <message>
        <source>Loading requests...</source>
        <translation>正在加载请求…</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
</context>
<context>
    <name>FeedbackRowView</name>
    <message>
        <source>Developer&apos;s response:</source>
        <translation>开发者回复：</translation>
    </message>
</context>
<context>
    <name>FfmpegLibraries</name>
    <message>
        <source>The library %1 has no function %2</source>
        <translation>库 %1 缺少函数 %2</translation>
    </message>
    <message>
        <source>The library %1 could not be loaded: %2</source>
        <translation>无法加载库 %1：%2</translation>
    </message>
</context>
<context>
    <name>FileDownloader</name>
    <message>
        <source>Could not download %1 (HTTP %2).</source>
        <translation>无法下载 %1（HTTP %2）。</translation>
    </message>
    <message>
        <source>The download address is not valid.</source>
        <translation>下载地址无效。</translation>
    </message>
    <message>
        <source>Could not download %1: it is larger than %2 MB.</source>
        <translation>无法下载 %1：文件大于 %2 MB。</translation>
    </message>
    <message>
        <source>Could not create the folder for %1.</source>
        <translation>无法为 %1 创建文件夹。</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>The download was cancelled.</source>
        <translation>下载已取消。</translation>
    </message>
    <message>
        <source>Could not download %1: the server sent it to an address that is not secure.</source>
        <translation>无法下载 %1：服务器将其重定向到了不安全的地址。</translation>
    </message>
    <message>
        <source>Could not download %1: the server stopped answering.</source>
        <translation>无法下载 %1：服务器已停止响应。</translation>
    </message>
    <message>
        <source>Could not download %1: %2</source>
        <translation>无法下载 %1：%2</translation>
    </message>
    <message>
        <source>Could not download %1: the transfer broke off.</source>
        <translation>无法下载 %1：传输中断。</translation>
    </message>
    <message>
        <source>Could not download %1: it took too long.</source>
        <translation>无法下载 %1：耗时过长。</translation>
    </message>
</context>
<context>
    <name>FileGridView</name>
    <message>
        <source>Show as tree</source>
        <translation>以树状显示</translation>
    </message>
    <message>
        <source>You can change this settings anytime in Settings → File Management</source>
        <translation>您可以随时在“设置 → 文件管理”中更改此项</translation>
    </message>
    <message numerus="yes">
        <source>Thumbnails are not shown for more than %n files</source>
        <translation>
            <numerusform>超过 %n 个文件时不显示缩略图</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileInfoOverlay</name>
    <message>
        <source>Trim video</source>
        <translation>裁剪视频</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>FileManagementSettingsView</name>
    <message>
        <source>Warning!</source>
        <translation>警告！</translation>
    </message>
    <message>
        <source>Please note that the compressed video may not retain the same level of quality as the original. Therefore, it is advisable not to substitute the original video with its compressed version for storage purposes.

You can find the removed video in the Trash bin.</source>
        <translation>请注意，压缩后的视频可能无法保持与原视频相同的质量。因此，不建议用压缩版本替换原视频进行保存。

被删除的视频可以在回收站中找到。</translation>
    </message>
    <message>
        <source>Understood</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>Remove input files after compressing</source>
        <translation>压缩后删除输入文件</translation>
    </message>
    <message>
        <source>You can find the removed file in the Trash bin.</source>
        <translation>被删除的文件可以在回收站中找到。</translation>
    </message>
    <message>
        <source>Copy output files to clipboard</source>
        <translation>将输出文件复制到剪贴板</translation>
    </message>
    <message>
        <source>Thumbnail preview limit</source>
        <translation>缩略图预览上限</translation>
    </message>
    <message>
        <source> files</source>
        <translation> 个文件</translation>
    </message>
    <message>
        <source>On drop files and folders into main window</source>
        <translation>将文件和文件夹拖放到主窗口时</translation>
    </message>
    <message>
        <source>Include files in subfolders recursively</source>
        <translation>递归包含子文件夹中的文件</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>最大深度</translation>
    </message>
    <message>
        <source>Apply tags to compressed files</source>
        <translation>为压缩后的文件添加标签</translation>
    </message>
    <message>
        <source>Existing tags on the original file are preserved.</source>
        <translation>原文件已有的标签会被保留。</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>输出文件名格式</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>更新%1</translation>
    </message>
    <message>
        <source>Example: input1.mov → </source>
        <translation>示例：input1.mov → </translation>
    </message>
    <message>
        <source>Example: input2.mov → </source>
        <translation>示例：input2.mov → </translation>
    </message>
    <message>
        <source>Hold Alt key to append files.</source>
        <translation>按住 Alt 键以追加文件。</translation>
    </message>
    <message>
        <source>Hold Alt key to replace files.</source>
        <translation>按住 Alt 键以替换文件。</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
</context>
<context>
    <name>FileNameFormat</name>
    <message>
        <source>The format cannot contain &quot;/&quot; or be &quot;.&quot; or &quot;..&quot;: outputs must stay in their folder.</source>
        <translation>格式不能包含“/”，也不能是“.”或“..”：输出文件必须留在其文件夹中。</translation>
    </message>
</context>
<context>
    <name>FileStatusBadge</name>
    <message>
        <source>Processing</source>
        <translation>处理中</translation>
    </message>
    <message>
        <source>Original kept</source>
        <translation>已保留原文件</translation>
    </message>
    <message>
        <source>Reduced %1</source>
        <translation>节省 %1</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>已压缩</translation>
    </message>
</context>
<context>
    <name>FileTreeModel</name>
    <message numerus="yes">
        <source>%1, folder of %n files</source>
        <translation>
            <numerusform>%1，含 %n 个文件的文件夹</numerusform>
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
        <translation>跳到当前文件</translation>
    </message>
    <message>
        <source>Input files</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagButton</name>
    <message>
        <source>Remove %1 from defaults</source>
        <translation>从默认标签中移除 %1</translation>
    </message>
    <message>
        <source>Add %1 to defaults</source>
        <translation>将 %1 加入默认标签</translation>
    </message>
</context>
<context>
    <name>FinderSystemTagsPicker</name>
    <message>
        <source>Your tags</source>
        <translation>您的标签</translation>
    </message>
</context>
<context>
    <name>FinderTagChipEditor</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>A tag name cannot contain a comma.</source>
        <translation>标签名称不能包含逗号。</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsV2View</name>
    <message>
        <source>Restart to apply language?</source>
        <translation>重启以应用语言？</translation>
    </message>
    <message>
        <source>Tidalbyte needs to restart before the new language is used.</source>
        <translation>Tidalbyte 需要重启才能使用新语言。</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Only show notification when switched to other apps</source>
        <translation>仅在切换到其他应用时显示通知</translation>
    </message>
    <message>
        <source>Shows Tidalbyte&apos;s windows in the taskbar. Some desktops ignore this.</source>
        <translation>在任务栏中显示 Tidalbyte 的窗口。部分桌面环境会忽略此设置。</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons; Tidalbyte stays reachable from its windows.</source>
        <translation>此桌面不显示托盘图标；仍可通过 Tidalbyte 的窗口使用它。</translation>
    </message>
    <message>
        <source>Show main window at launch</source>
        <translation>启动时显示主窗口</translation>
    </message>
    <message>
        <source>Show main window shortcut</source>
        <translation>显示主窗口的快捷键</translation>
    </message>
    <message>
        <source>Pin main window on top</source>
        <translation>主窗口置顶</translation>
    </message>
    <message>
        <source>Toggle shortcut</source>
        <translation>切换快捷键</translation>
    </message>
    <message>
        <source>Share anonymous analytics</source>
        <translation>分享匿名统计数据</translation>
    </message>
    <message>
        <source>Put computer to sleep when finished compressing</source>
        <translation>压缩完成后让电脑进入睡眠</translation>
    </message>
    <message>
        <source>Show in taskbar</source>
        <translation>在任务栏中显示</translation>
    </message>
    <message>
        <source>Show system tray icon</source>
        <translation>显示系统托盘图标</translation>
    </message>
</context>
<context>
    <name>GhostscriptSetup</name>
    <message>
        <source>Homebrew could not install Ghostscript (exit code %1).</source>
        <translation>Homebrew 未能安装 Ghostscript（退出码 %1）。</translation>
    </message>
    <message>
        <source>Homebrew finished, but %1 does not run.</source>
        <translation>Homebrew 已完成，但 %1 无法运行。</translation>
    </message>
    <message>
        <source>Homebrew could not be started: %1</source>
        <translation>无法启动 Homebrew：%1</translation>
    </message>
    <message>
        <source>%1 does not run.</source>
        <translation>%1 无法运行。</translation>
    </message>
    <message>
        <source>Ghostscript installed successfully</source>
        <translation>Ghostscript 安装成功</translation>
    </message>
</context>
<context>
    <name>GifDimension</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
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
        <translation>百分比</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>最大宽度</translation>
    </message>
</context>
<context>
    <name>GifOptionsView</name>
    <message>
        <source>Gif quality</source>
        <translation>GIF 质量</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF 尺寸</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>px</source>
        <translation>像素</translation>
    </message>
</context>
<context>
    <name>GuideCard</name>
    <message>
        <source>Opens the guide in your browser</source>
        <translation>在浏览器中打开指南</translation>
    </message>
    <message>
        <source>Read guide</source>
        <translation>阅读指南</translation>
    </message>
</context>
<context>
    <name>HUDJobManager</name>
    <message>
        <source>No output file was written.</source>
        <translation>未写入任何输出文件。</translation>
    </message>
</context>
<context>
    <name>IdleSleepInhibitor</name>
    <message>
        <source>Preventing sleep while compressing</source>
        <translation>压缩期间阻止睡眠</translation>
    </message>
</context>
<context>
    <name>ImageDecoder</name>
    <message>
        <source>“%1” is too large to open (%2 × %3 pixels)</source>
        <translation>“%1”过大，无法打开（%2 × %3 像素）</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”: %2</source>
        <translation>无法解码“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot decode “%1”</source>
        <translation>无法解码“%1”</translation>
    </message>
    <message>
        <source>Cannot read “%1”: not a readable DNG file</source>
        <translation>无法读取“%1”：不是可读的 DNG 文件</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no image in it</source>
        <translation>无法读取“%1”：其中没有图像</translation>
    </message>
    <message>
        <source>Cannot read “%1”: no such file</source>
        <translation>无法读取“%1”：文件不存在</translation>
    </message>
    <message>
        <source>Cannot read page %1 of “%2”: %3</source>
        <translation>无法读取“%2”的第 %1 页：%3</translation>
    </message>
    <message>
        <source>Cannot read frame %1 of “%2”: %3</source>
        <translation>无法读取“%2”的第 %1 帧：%3</translation>
    </message>
    <message>
        <source>its data is damaged</source>
        <translation>其数据已损坏</translation>
    </message>
    <message>
        <source>not an animated PNG</source>
        <translation>不是动态 PNG</translation>
    </message>
    <message>
        <source>“%1” is too large to open (an animation of %2 × %3 pixels)</source>
        <translation>“%1”过大，无法打开（%2 × %3 像素的动画）</translation>
    </message>
    <message>
        <source>it has one page</source>
        <translation>文件只有一页</translation>
    </message>
    <message>
        <source>it is no animation</source>
        <translation>不是动画</translation>
    </message>
    <message>
        <source>Cannot read “%1”: its header gives the picture no size (%2 × %3 pixels), so the file is damaged</source>
        <translation>无法读取“%1”：其文件头未给出图片尺寸（%2 × %3 像素），因此文件已损坏</translation>
    </message>
    <message>
        <source>Cannot read “%1”: it is larger than %2 MB</source>
        <translation>无法读取“%1”：它大于 %2 MB</translation>
    </message>
    <message>
        <source>“%1” cannot be read: it is more than the HEIF reader allows (%2)</source>
        <translation>无法读取“%1”：超出了 HEIF 读取程序允许的范围（%2）</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is too large to convert: %n frames of %2 × %3 pixels come to %4 billion pixels, more than the %5 billion an animation may have. Cut it to fewer frames or make it smaller, then try again.</source>
        <translation>
            <numerusform>“%1”太大，无法转换：%n 帧 %2 × %3 像素的画面共计 %4 十亿像素，超过了动画允许的 %5 十亿像素。请减少帧数或缩小尺寸，然后重试。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageFormat</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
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
        <translation>无法读取“%1”的元数据</translation>
    </message>
    <message>
        <source>Cannot open “%1” as an image</source>
        <translation>无法将“%1”作为图片打开</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1” (exiv2 error %2)</source>
        <translation>无法写入“%1”的元数据（exiv2 错误 %2）</translation>
    </message>
    <message>
        <source>Cannot write the metadata of “%1”</source>
        <translation>无法写入“%1”的元数据</translation>
    </message>
</context>
<context>
    <name>ImageOptionsView</name>
    <message>
        <source>Image quality</source>
        <translation>图片质量</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>px</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
</context>
<context>
    <name>ImageQuality</name>
    <message>
        <source>Highest</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>可接受</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>目标文件大小</translation>
    </message>
</context>
<context>
    <name>ImageSize</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>最大宽度</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>最大高度</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>最大长边</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>最大短边</translation>
    </message>
</context>
<context>
    <name>InputAreaView</name>
    <message>
        <source>Input files</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>选择文件…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>选择文件夹…</translation>
    </message>
</context>
<context>
    <name>InputSectionView</name>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>视频</translation>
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
        <translation>输入文件（1）</translation>
    </message>
    <message>
        <source>Input files (%1)</source>
        <translation>输入文件（%1）</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>树状</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Choose Files…</source>
        <translation>选择文件…</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>选择文件夹…</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>包含子文件夹</translation>
    </message>
    <message>
        <source>All (mirror folder)</source>
        <translation>全部（镜像文件夹）</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>最大深度</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>File types</source>
        <translation>文件类型</translation>
    </message>
    <message>
        <source>File types: %1</source>
        <translation>文件类型：%1</translation>
    </message>
</context>
<context>
    <name>InstallProgressBar</name>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
</context>
<context>
    <name>InstallationManager</name>
    <message>
        <source>%1 is built for another processor.</source>
        <translation>%1 是为其他处理器构建的。</translation>
    </message>
    <message>
        <source>Install it with: %1</source>
        <translation>使用以下命令安装：%1</translation>
    </message>
    <message>
        <source>Debian does not package it: run “npm pack gifski”, unpack the archive and copy package/bin/debian/gifski into %1.</source>
        <translation>Debian 未打包此程序：请运行“npm pack gifski”，解压归档，并将 package/bin/debian/gifski 复制到 %1。</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>The packages were not installed: %1</source>
        <translation>软件包未安装：%1</translation>
    </message>
    <message>
        <source>Installed, but %1 does not run.</source>
        <translation>已安装，但 %1 无法运行。</translation>
    </message>
    <message>
        <source>Some components could not be installed.</source>
        <translation>部分组件未能安装。</translation>
    </message>
    <message>
        <source>Could not unpack %1.</source>
        <translation>无法解压 %1。</translation>
    </message>
    <message>
        <source>Needed for videos, audio and most image conversions.</source>
        <translation>视频、音频和大多数图片转换需要它。</translation>
    </message>
    <message>
        <source>Needed for PNG compression.</source>
        <translation>PNG 压缩需要它。</translation>
    </message>
    <message>
        <source>Needed for GIF output.</source>
        <translation>输出 GIF 需要它。</translation>
    </message>
    <message>
        <source>Needed for PDF files.</source>
        <translation>处理 PDF 文件需要它。</translation>
    </message>
    <message>
        <source>Videos and most image conversions will not work until FFmpeg is installed.</source>
        <translation>在安装 FFmpeg 之前，视频和大多数图片转换将无法使用。</translation>
    </message>
    <message>
        <source>PNG compression will not work until pngquant is installed.</source>
        <translation>在安装 pngquant 之前，PNG 压缩将无法使用。</translation>
    </message>
    <message>
        <source>GIF output will not work until gifski is installed.</source>
        <translation>在安装 gifski 之前，GIF 输出将无法使用。</translation>
    </message>
    <message>
        <source>The download of %1 did not match its pinned SHA-256 checksum and was discarded.</source>
        <translation>%1 的下载与其固定的 SHA-256 校验和不符，已丢弃。</translation>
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
        <translation>正在设置压缩工具。</translation>
    </message>
    <message>
        <source>This takes a few minutes, and you only do it once.</source>
        <translation>这需要几分钟，且只需进行一次。</translation>
    </message>
    <message>
        <source>Checking the tools</source>
        <translation>正在检查工具</translation>
    </message>
    <message>
        <source>Compression tools are ready.</source>
        <translation>压缩工具已就绪。</translation>
    </message>
    <message>
        <source>The setup didn’t finish.</source>
        <translation>设置未完成。</translation>
    </message>
    <message>
        <source>Install with Package Manager</source>
        <translation>使用软件包管理器安装</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Install Ghostscript</source>
        <translation>安装 Ghostscript</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>已找到：%1</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>正在下载…</translation>
    </message>
</context>
<context>
    <name>InstallationView</name>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>在缺少工具的情况下继续</translation>
    </message>
</context>
<context>
    <name>JobFileOperations</name>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>无法创建文件夹“%1”</translation>
    </message>
    <message>
        <source>“%1” could not be compressed, so a copy of the original took its place</source>
        <translation>无法压缩“%1”，因此以原文件的副本代替</translation>
    </message>
    <message>
        <source>“%1” did not get smaller, so the original was kept</source>
        <translation>“%1”没有变小，因此保留了原文件</translation>
    </message>
</context>
<context>
    <name>JobManager</name>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
</context>
<context>
    <name>JobProcessor</name>
    <message>
        <source>%1 stopped unexpectedly</source>
        <translation>%1 意外停止</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for “%1”</source>
        <translation>磁盘上没有足够的空间保存“%1”</translation>
    </message>
    <message>
        <source>“%1” could not be saved: %2</source>
        <translation>无法保存“%1”：%2</translation>
    </message>
    <message>
        <source>File format is not supported</source>
        <translation>不支持的文件格式</translation>
    </message>
    <message>
        <source>Input file does not exist</source>
        <translation>输入文件不存在</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>正在压缩</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a PDF</source>
        <translation>无法将“%1”作为 PDF 读取</translation>
    </message>
    <message>
        <source>FFmpeg setting is incorrect</source>
        <translation>FFmpeg 设置不正确</translation>
    </message>
    <message>
        <source>A .%1 file cannot keep transparency. Choose MOV or WebM as the output format, or turn off “Preserve transparency”.</source>
        <translation>.%1 文件无法保留透明度。请选择 MOV 或 WebM 作为输出格式，或关闭“保留透明度”。</translation>
    </message>
    <message>
        <source>The video could not be exported with its transparency</source>
        <translation>无法在保留透明度的情况下导出视频</translation>
    </message>
    <message>
        <source>Retrying</source>
        <translation>正在重试</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>正在准备</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>正在转换</translation>
    </message>
    <message>
        <source>%1 did not write the output file</source>
        <translation>%1 未写入输出文件</translation>
    </message>
    <message>
        <source>%1 could not make the output file (exit code %2)</source>
        <translation>%1 无法生成输出文件（退出码 %2）</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data ends before the picture does</source>
        <translation>无法将“%1”作为完整图像读取：其数据在图像结束之前就中断了</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole image: its data is damaged</source>
        <translation>无法将“%1”作为完整图像读取：其数据已损坏</translation>
    </message>
    <message>
        <source>The folder “%1” could not be created</source>
        <translation>无法创建文件夹“%1”</translation>
    </message>
    <message numerus="yes">
        <source>“%1” is an animation of %n frames, and compressing it would keep only the first, so the original was kept</source>
        <translation>
            <numerusform>“%1”是包含 %n 帧的动画，压缩后只会保留第一帧，因此保留了原文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n page of “%2”</source>
        <translation>
            <numerusform>Ghostscript 只写出了“%2”%n 页中的 %1 页</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ghostscript wrote %1 of the %n pages of “%2”</source>
        <translation>
            <numerusform>Ghostscript 只写出了“%2”%n 页中的 %1 页</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” holds no picture to compress or convert</source>
        <translation>“%1”不包含可压缩或转换的画面</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its bookmarks come back to themselves</source>
        <translation>无法将“%1”作为完整 PDF 读取：其书签循环指向自身</translation>
    </message>
</context>
<context>
    <name>JobStatistics</name>
    <message numerus="yes">
        <source>%n seconds</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour</source>
        <translation>
            <numerusform>%n 小时</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n 小时</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the hours, minutes and seconds of a duration, as in &quot;3 minutes, 15 seconds&quot;.</extracomment>
        <translation> </translation>
    </message>
</context>
<context>
    <name>LogViewerView</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Debug Log</source>
        <translation>调试日志</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Loading log...</source>
        <translation>正在加载日志…</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>清空日志</translation>
    </message>
    <message>
        <source>Are you sure you want to clear the debug log? This action cannot be undone.</source>
        <translation>确定要清空调试日志吗？此操作无法撤销。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No log entries found.</source>
        <translation>未找到日志条目。</translation>
    </message>
    <message>
        <source>The file is not valid UTF-8 text.</source>
        <translation>该文件不是有效的 UTF-8 文本。</translation>
    </message>
    <message>
        <source>Error reading log file: %1</source>
        <translation>读取日志文件出错：%1</translation>
    </message>
</context>
<context>
    <name>MediaInfo</name>
    <message>
        <source>Not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Reading the file took too long</source>
        <translation>读取文件耗时过长</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>没有视频轨道</translation>
    </message>
    <message>
        <source>No decoder for this video</source>
        <translation>没有适用于此视频的解码器</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>无法打开视频解码器</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>无法解码任何帧</translation>
    </message>
    <message>
        <source>The frame could not be converted</source>
        <translation>无法转换该帧</translation>
    </message>
    <message>
        <source>No timed data in the file</source>
        <translation>文件中没有带时间戳的数据</translation>
    </message>
    <message>
        <source>No audio track</source>
        <translation>没有音轨</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>播放列表，不是媒体文件</translation>
    </message>
</context>
<context>
    <name>MenuBarIconStyle</name>
    <message>
        <source>Simple</source>
        <translation>简洁</translation>
    </message>
    <message>
        <source>Same as taskbar</source>
        <translation>与任务栏相同</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Main Window</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>反馈板</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Show Drop Zone</source>
        <translation>显示拖放区</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>MetadataCopy</name>
    <message>
        <source>Unable to create image sources</source>
        <translation>无法创建图像源</translation>
    </message>
    <message>
        <source>Unable to create image destination</source>
        <translation>无法创建图像目标</translation>
    </message>
    <message>
        <source>Failed to copy image metadata</source>
        <translation>复制图片元数据失败</translation>
    </message>
    <message>
        <source>The output format cannot take image metadata</source>
        <translation>输出格式无法包含图像元数据</translation>
    </message>
</context>
<context>
    <name>MonitoringSettingsView</name>
    <message>
        <source>Auto-compress clipboard contents</source>
        <translation>自动压缩剪贴板内容</translation>
    </message>
    <message>
        <source>Tidalbyte watches the clipboard for images and supported files, compresses them automatically, and writes the result back to the clipboard. Uses Drop Zone compression settings.</source>
        <translation>Tidalbyte 会监视剪贴板中的图片和受支持的文件，自动压缩它们并将结果写回剪贴板。使用拖放区的压缩设置。</translation>
    </message>
    <message>
        <source>Add a folder to start monitoring</source>
        <translation>添加一个文件夹以开始监视</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>添加文件夹</translation>
    </message>
</context>
<context>
    <name>NameFormatHelpButton</name>
    <message>
        <source>Available variables</source>
        <translation>可用变量</translation>
    </message>
    <message>
        <source>Available variables:</source>
        <translation>可用变量：</translation>
    </message>
    <message>
        <source>{timestamp} - Current unix timestamp</source>
        <translation>{timestamp} - 当前 Unix 时间戳</translation>
    </message>
    <message>
        <source>{datetime} - Current date and time in &quot;yyyy-MM-dd&apos;T&apos;HHmmss&quot; format</source>
        <translation>{datetime} - 当前日期和时间，格式为“yyyy-MM-dd&apos;T&apos;HHmmss”</translation>
    </message>
    <message>
        <source>{date} - Current date in &quot;yyyy-MM-dd&quot; format</source>
        <translation>{date} - 当前日期，格式为“yyyy-MM-dd”</translation>
    </message>
    <message>
        <source>{time} - Current time in &quot;HHmmss&quot; format</source>
        <translation>{time} - 当前时间，格式为“HHmmss”</translation>
    </message>
    <message>
        <source>{quality} - Quality of the output file</source>
        <translation>{quality} - 输出文件的质量</translation>
    </message>
    <message>
        <source>{resolution} - Resolution of the output file</source>
        <translation>{resolution} - 输出文件的分辨率</translation>
    </message>
</context>
<context>
    <name>NewFeedbackView</name>
    <message>
        <source>New Feedback</source>
        <translation>新建反馈</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Describe your feedback</source>
        <translation>描述您的反馈</translation>
    </message>
    <message>
        <source>Tell us what feature you&apos;d like to see in the app. Be as detailed as possible.</source>
        <translation>告诉我们您希望应用增加什么功能，越详细越好。</translation>
    </message>
    <message>
        <source>Example: I&apos;d like to batch compress images and videos together...</source>
        <translation>例如：我希望能同时批量压缩图片和视频…</translation>
    </message>
    <message>
        <source>Submit Feedback</source>
        <translation>提交反馈</translation>
    </message>
    <message>
        <source>Submitting...</source>
        <translation>正在提交…</translation>
    </message>
    <message>
        <source>Failed to submit request. Please try again.
</source>
        <translation>提交请求失败，请重试。
</translation>
    </message>
    <message>
        <source>Request Submitted!</source>
        <translation>请求已提交！</translation>
    </message>
    <message>
        <source>Thank you for your feedback! Your feature request has been submitted and will be reviewed.</source>
        <translation>感谢您的反馈！您的功能请求已提交，我们会进行审阅。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words (%1/%2)</source>
        <translation>
            <numerusform>请至少写 %n 个词（%1/%2）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Please write at least %n words</source>
        <translation>
            <numerusform>请至少写 %n 个词</numerusform>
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
        <translation>无</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>紧凑</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>展开</translation>
    </message>
</context>
<context>
    <name>NotchView</name>
    <message numerus="yes">
        <source> file</source>
        <extracomment>Follows the number of files in the heads-up window, as in &quot;3 files&quot;.</extracomment>
        <translation>
            <numerusform> 个文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> files</source>
        <translation>
            <numerusform> 个文件</numerusform>
        </translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>AI 重命名中…</translation>
    </message>
    <message>
        <source>Compression progress</source>
        <translation>压缩进度</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>AI renaming</source>
        <translation>AI 重命名</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>No files saved</source>
        <translation>未保存任何文件</translation>
    </message>
    <message>
        <source>Could not compress %1</source>
        <translation>无法压缩 %1</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <extracomment>Beside the failure mark of the heads-up window&apos;s result, as in &quot;2/5 files … 1 failed&quot;.</extracomment>
        <translation>
            <numerusform>%n 个失败</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Original kept: %1</source>
        <translation>已保留原文件：%1</translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>已保留 %n 个原文件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; %2</source>
        <extracomment>The heads-up window&apos;s result: where the outputs were saved, and how many originals were kept.</extracomment>
        <translation>%1；%2</translation>
    </message>
    <message>
        <source>Retrying at a lower quality: %1</source>
        <extracomment>The heads-up window while a video that did not get smaller is encoded again.</extracomment>
        <translation>正在以较低质量重试：%1</translation>
    </message>
    <message>
        <source>Saved as %1</source>
        <translation>已保存为 %1</translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>已保留 %n 个原文件</numerusform>
        </translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>已保存到 %1</translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folder</source>
        <translation>
            <numerusform>已保存到 %1 和另外 %n 个文件夹</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved to %1 and %n other folders</source>
        <translation>
            <numerusform>已保存到 %1 和另外 %n 个文件夹</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OllamaRenamingProvider</name>
    <message>
        <source>Invalid Ollama URL</source>
        <translation>Ollama 地址无效</translation>
    </message>
    <message>
        <source>Can&apos;t reach Ollama at %1. Is it running?</source>
        <translation>无法连接到位于 %1 的 Ollama。它是否正在运行？</translation>
    </message>
    <message>
        <source>Model &quot;%1&quot; not found. Try: ollama pull %1</source>
        <translation>未找到模型“%1”。请尝试：ollama pull %1</translation>
    </message>
    <message>
        <source>Ollama error (HTTP %1): %2</source>
        <translation>Ollama 错误（HTTP %1）：%2</translation>
    </message>
    <message>
        <source>Failed to parse Ollama response</source>
        <translation>无法解析 Ollama 的响应</translation>
    </message>
    <message>
        <source>Empty response from Ollama</source>
        <translation>Ollama 返回了空响应</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>OnDropBehavior</name>
    <message>
        <source>Replace current files</source>
        <translation>替换当前文件</translation>
    </message>
    <message>
        <source>Append new files</source>
        <translation>追加新文件</translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Drop Zone</source>
        <translation>拖放区</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Save settings you like and reuse them in one click.</source>
        <translation>保存您喜欢的设置，一键重复使用。</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>文件夹监视</translation>
    </message>
    <message>
        <source>Auto-compress anything added to a folder.</source>
        <translation>自动压缩添加到文件夹中的任何内容。</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>剪贴板</translation>
    </message>
    <message>
        <source>Copy a file or screenshot, paste it smaller.</source>
        <translation>复制文件或截图，粘贴时就变小了。</translation>
    </message>
    <message>
        <source>Video to GIF</source>
        <translation>视频转 GIF</translation>
    </message>
    <message>
        <source>Turn any clip into a lightweight GIF.</source>
        <translation>把任意片段变成轻巧的 GIF。</translation>
    </message>
    <message>
        <source>Drag files to the top of the screen to compress them without opening the app.</source>
        <translation>将文件拖到屏幕顶部，无需打开应用即可压缩。</translation>
    </message>
</context>
<context>
    <name>OnboardingStep</name>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>then</source>
        <extracomment>Read aloud for the arrow between two steps of the first start.</extracomment>
        <translation>然后</translation>
    </message>
</context>
<context>
    <name>OpenAIModelPricingView</name>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>≈ 1,000 images</source>
        <translation>≈ 1,000 张图片</translation>
    </message>
    <message>
        <source>Input and output are OpenAI&apos;s standard rates per 1M tokens. Image estimates assume a 512px image, the naming prompt, and a short reply, so actual cost varies.</source>
        <translation>输入和输出为 OpenAI 每百万 token 的标准价格。图片估算假设 512 像素的图片、命名提示词和简短回复，实际费用会有所不同。</translation>
    </message>
    <message>
        <source>OpenAI pricing</source>
        <translation>OpenAI 价格</translation>
    </message>
</context>
<context>
    <name>OpenAIRenamingProvider</name>
    <message>
        <source>Invalid API URL</source>
        <translation>API 地址无效</translation>
    </message>
    <message>
        <source>Network error — check your connection</source>
        <translation>网络错误——请检查您的连接</translation>
    </message>
    <message>
        <source>Rate limit exceeded</source>
        <translation>超出请求频率限制</translation>
    </message>
    <message>
        <source>Invalid API key</source>
        <translation>API 密钥无效</translation>
    </message>
    <message>
        <source>API error (HTTP %1): %2</source>
        <translation>API 错误（HTTP %1）：%2</translation>
    </message>
    <message>
        <source>Failed to parse API response</source>
        <translation>无法解析 API 响应</translation>
    </message>
    <message>
        <source>Empty response from API</source>
        <translation>API 返回了空响应</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>OptionsFormView</name>
    <message>
        <source>💛 Enjoy the app? Please review us on Product Hunt ↗</source>
        <translation>💛 喜欢这个应用吗？请在 Product Hunt 上给我们评价 ↗</translation>
    </message>
    <message>
        <source>Open documentation</source>
        <translation>打开文档</translation>
    </message>
    <message>
        <source>Setup PDF compression</source>
        <translation>设置 PDF 压缩</translation>
    </message>
</context>
<context>
    <name>OutputFolder</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
    </message>
    <message>
        <source>Subfolder</source>
        <translation>子文件夹</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Mirror folder</source>
        <translation>镜像文件夹</translation>
    </message>
</context>
<context>
    <name>OutputFolderChecks</name>
    <message>
        <source>Choose where to create the mirrored folder</source>
        <translation>选择创建镜像文件夹的位置</translation>
    </message>
    <message>
        <source>Choose a different destination</source>
        <translation>选择其他位置</translation>
    </message>
    <message>
        <source>The mirrored folder can&apos;t be created inside the folder being compressed. Choose a destination outside it.</source>
        <translation>镜像文件夹不能创建在正在压缩的文件夹内。请选择其外部的位置。</translation>
    </message>
    <message>
        <source>Invalid folder name</source>
        <translation>文件夹名称无效</translation>
    </message>
    <message>
        <source>The folder name can&apos;t contain &quot;/&quot; or be &quot;..&quot;.</source>
        <translation>文件夹名称不能包含“/”，也不能是“..”。</translation>
    </message>
</context>
<context>
    <name>OutputRow</name>
    <message>
        <source>Original kept</source>
        <translation>已保留原文件</translation>
    </message>
    <message>
        <source>Reduced</source>
        <extracomment>Before the bytes saved, as in &quot;Reduced 1.2 MB&quot;.</extracomment>
        <translation>节省</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>AI renaming...</source>
        <translation>AI 重命名中…</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>未能达到目标大小</translation>
    </message>
</context>
<context>
    <name>OutputSectionView</name>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>文件夹名称</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>Change folder</source>
        <translation>更改文件夹</translation>
    </message>
    <message>
        <source>Remove input files</source>
        <translation>删除输入文件</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>删除输入文件</translation>
    </message>
    <message>
        <source>Sleep when finished</source>
        <translation>完成后睡眠</translation>
    </message>
</context>
<context>
    <name>OutputView</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy the output files</source>
        <translation>复制输出文件</translation>
    </message>
    <message>
        <source>Output files</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach target size</source>
        <translation>未能达到目标大小</translation>
    </message>
    <message>
        <source>Time taken</source>
        <translation>耗时</translation>
    </message>
    <message>
        <source>Output files (%1)</source>
        <translation>输出文件（%1）</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>输出文件</translation>
    </message>
    <message>
        <source>Input is already well-optimized, so the original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>输入文件已充分优化，因此保留了原文件。若要更小的文件，请尝试降低质量或分辨率。</translation>
    </message>
    <message>
        <source>Input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>输入文件已充分优化。若要更小的输出，请尝试降低质量或分辨率。</translation>
    </message>
    <message>
        <source>Size reduced</source>
        <translation>节省的大小</translation>
    </message>
    <message>
        <source>Total size reduced</source>
        <translation>共节省</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>已复制！</translation>
    </message>
    <message>
        <source>Cancelled: the file was not processed</source>
        <translation>已取消：该文件未被处理</translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized, so its original was kept. Try lower quality or resolution for a smaller file.</source>
        <translation>
            <numerusform>%n 个输入文件已充分优化，因此保留了它们的原文件。若要更小的文件，请尝试降低质量或分辨率。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized, so their originals were kept. Try lower quality or resolution for smaller files.</source>
        <translation>
            <numerusform>%n 个输入文件已充分优化，因此保留了它们的原文件。若要更小的文件，请尝试降低质量或分辨率。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n input is already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n 个输入文件已充分优化。若要更小的输出，请尝试降低质量或分辨率。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inputs are already well-optimized. Try lower quality or resolution for smaller output.</source>
        <translation>
            <numerusform>%n 个输入文件已充分优化。若要更小的输出，请尝试降低质量或分辨率。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Cancelled: %n of %1 files were not processed</source>
        <translation>
            <numerusform>已取消：%1 个文件中有 %n 个未被处理</numerusform>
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
        <translation>Ghostscript 路径</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>更新%1</translation>
    </message>
    <message>
        <source>Ghostscript is installed</source>
        <translation>已安装 Ghostscript</translation>
    </message>
    <message>
        <source>Ghostscript path is not set. Please install Ghostscript and set the path in order to compress PDF files.</source>
        <translation>未设置 Ghostscript 路径。请安装 Ghostscript 并设置路径以压缩 PDF 文件。</translation>
    </message>
    <message>
        <source>Read the docs</source>
        <translation>阅读文档</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>使用 %1</translation>
    </message>
    <message>
        <source>Install Ghostscript via Homebrew</source>
        <translation>通过 Homebrew 安装 Ghostscript</translation>
    </message>
    <message>
        <source>Ghostscript is being installed</source>
        <translation>正在安装 Ghostscript</translation>
    </message>
    <message>
        <source>&lt;b&gt;Disclaimer&lt;/b&gt;: Tidalbyte does not own or distribute Ghostscript (%1). Ghostscript is installed separately on your device. Tidalbyte only uses Ghostscript to compress PDF files.</source>
        <translation>&lt;b&gt;免责声明&lt;/b&gt;：Tidalbyte 不拥有也不分发 Ghostscript（%1）。Ghostscript 需单独安装在您的设备上。Tidalbyte 仅使用 Ghostscript 压缩 PDF 文件。</translation>
    </message>
    <message>
        <source>Install it from your distribution: %1</source>
        <translation>请从您的发行版安装：%1</translation>
    </message>
</context>
<context>
    <name>PDFDrawingCheck</name>
    <message>
        <source>Page %1 of the compressed “%2” could not be drawn to be compared with the original, so the original was kept</source>
        <translation>无法绘制压缩后的“%2”的第 %1 页以与原文件比较，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how page %2 looks, so the original was kept</source>
        <translation>压缩“%1”会改变第 %2 页的外观，因此保留了原文件</translation>
    </message>
</context>
<context>
    <name>PDFQuality</name>
    <message>
        <source>Best</source>
        <translation>最佳</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>均衡</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
</context>
<context>
    <name>PDFStructureCheck</name>
    <message>
        <source>“%1” needs a password to be opened, so it cannot be compressed</source>
        <translation>“%1”需要密码才能打开，因此无法压缩</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: the file ends before its structure does</source>
        <translation>无法将“%1”作为完整 PDF 读取：文件在其结构结束之前就中断了</translation>
    </message>
    <message>
        <source>“%1” is a PDF/A document, and compressing it would make it a plain PDF, so the original was kept</source>
        <translation>“%1”是 PDF/A 文档，压缩后会变成普通 PDF，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its form fields, so the original was kept</source>
        <translation>压缩“%1”会丢失其表单字段，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its bookmarks, so the original was kept</source>
        <translation>压缩“%1”会丢失其书签，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its links, so the original was kept</source>
        <translation>压缩“%1”会丢失其链接，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose text of page %2 that search and copy find, so the original was kept</source>
        <translation>压缩“%1”会丢失第 %2 页中可搜索和复制的文字，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lift its restrictions on printing, copying or changing it, so the original was kept</source>
        <translation>压缩“%1”会解除其打印、复制或修改限制，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its attached files, so the original was kept</source>
        <translation>压缩“%1”会丢失其附件，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its annotations (%2), so the original was kept</source>
        <translation>压缩“%1”会丢失其注释（%2），因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its layers, so the original was kept</source>
        <translation>压缩“%1”会丢失其图层，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the named places that links into it use, so the original was kept</source>
        <translation>压缩“%1”会丢失指向它的链接所用的命名目标，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the tags that screen readers follow, so the original was kept</source>
        <translation>压缩“%1”会丢失屏幕阅读器所依据的标签，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would change its title, so the original was kept</source>
        <translation>压缩“%1”会改变其标题，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose what its links do (%2), so the original was kept</source>
        <translation>压缩“%1”会丢失其链接的功能（%2），因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its page transitions, so the original was kept</source>
        <translation>压缩“%1”会丢失其页面切换效果，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would change how it opens (%2), so the original was kept</source>
        <translation>压缩“%1”会改变其打开方式（%2），因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose the language it states, which screen readers use, so the original was kept</source>
        <translation>压缩“%1”会丢失其声明的、供屏幕阅读器使用的语言，因此保留了原文件</translation>
    </message>
    <message>
        <source>Compressing “%1” would lose its document scripts, so the original was kept</source>
        <translation>压缩“%1”会丢失其文档脚本，因此保留了原文件</translation>
    </message>
    <message>
        <source>pdftotext (poppler-utils) is not installed, so the text of “%1” that search and copy find could not be compared with a compressed file, and the original was kept</source>
        <translation>未安装 pdftotext（poppler-utils），无法将“%1”中可搜索和复制的文字与压缩后的文件进行比较，因此保留了原文件</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find took too long to read to be compared with the compressed file, so the original was kept</source>
        <translation>读取“%1”中可搜索和复制的文字耗时过长，无法与压缩后的文件进行比较，因此保留了原文件</translation>
    </message>
    <message>
        <source>going to page %1</source>
        <translation>跳转到第 %1 页</translation>
    </message>
    <message>
        <source>“%1” cannot be read as a whole PDF: its page tree names pages the file does not hold</source>
        <translation>无法将“%1”作为完整的 PDF 读取：其页面树列出了文件中并不存在的页面</translation>
    </message>
    <message>
        <source>“%1” could not be read whole, so what compressing it would lose could not be checked, and the original was kept</source>
        <translation>无法完整读取“%1”，因此无法检查压缩会丢失哪些内容，已保留原文件</translation>
    </message>
    <message>
        <source>The text of “%1” that search and copy find could not be read to be compared with the compressed file, so the original was kept</source>
        <translation>无法读取“%1”中可搜索和复制的文字以与压缩后的文件进行比较，因此保留了原文件</translation>
    </message>
</context>
<context>
    <name>PdfOptionsView</name>
    <message>
        <source>PDF quality</source>
        <translation>PDF 质量</translation>
    </message>
</context>
<context>
    <name>PdfPages</name>
    <message>
        <source>“%1” could not be found</source>
        <translation>找不到“%1”</translation>
    </message>
    <message>
        <source>“%1” is protected by a password</source>
        <translation>“%1”受密码保护</translation>
    </message>
    <message>
        <source>“%1” is not a readable PDF document</source>
        <translation>“%1”不是可读取的 PDF 文档</translation>
    </message>
    <message>
        <source>“%1” has no page %2</source>
        <translation>“%1”没有第 %2 页</translation>
    </message>
    <message>
        <source>Cannot draw page %1 of “%2”</source>
        <translation>无法绘制“%2”的第 %1 页</translation>
    </message>
</context>
<context>
    <name>PdfPagesView</name>
    <message>
        <source>This PDF cannot be shown</source>
        <translation>无法显示此 PDF</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n 页</numerusform>
        </translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>正在加载…</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsButton</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>此文件的自定义设置</translation>
    </message>
</context>
<context>
    <name>PerFileSettingsPopover</name>
    <message>
        <source>Custom settings for this file</source>
        <translation>此文件的自定义设置</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>PDF 质量</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB 质量</translation>
    </message>
    <message>
        <source>Not supported</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Reset to global settings</source>
        <translation>恢复为全局设置</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>GIF 质量</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF 尺寸</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>视频质量</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>视频分辨率</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>保留透明度</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>移除音频</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>图片质量</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>FPS %1</source>
        <translation>帧率 %1</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>目标文件大小</translation>
    </message>
</context>
<context>
    <name>PresetEditorSheet</name>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>无效的值</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>请输入此预设的名称。</translation>
    </message>
    <message>
        <source>Edit Preset</source>
        <translation>编辑预设</translation>
    </message>
</context>
<context>
    <name>PresetEditorView</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>质量</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>图片质量</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <source>Size value</source>
        <translation>尺寸值</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>视频质量</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>视频格式</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>视频分辨率</translation>
    </message>
    <message>
        <source>Resolution value</source>
        <translation>分辨率值</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>移除音频</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>GIF quality</source>
        <translation>GIF 质量</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>GIF dimension</source>
        <translation>GIF 尺寸</translation>
    </message>
    <message>
        <source>Dimension value</source>
        <translation>尺寸值</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>PDF quality</source>
        <translation>PDF 质量</translation>
    </message>
    <message>
        <source>EPUB</source>
        <translation>EPUB</translation>
    </message>
    <message>
        <source>EPUB quality</source>
        <translation>EPUB 质量</translation>
    </message>
</context>
<context>
    <name>PresetPickerView</name>
    <message>
        <source>Preset</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save current settings as preset</source>
        <translation>将当前设置保存为预设</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>内置</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>我的预设</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>保存预设</translation>
    </message>
    <message>
        <source>Enter a name for this preset.</source>
        <translation>请输入此预设的名称。</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>预设名称</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Type a name to save the preset.</source>
        <translation>请输入名称以保存预设。</translation>
    </message>
</context>
<context>
    <name>PresetSettingsView</name>
    <message>
        <source>Built-in Presets</source>
        <translation>内置预设</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>我的预设</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>No saved presets yet. Use the Save button next to the Preset picker to save your current settings.</source>
        <translation>还没有保存的预设。使用预设选择器旁的“保存”按钮保存当前设置。</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &quot;%1&quot;?</source>
        <translation>确定要删除“%1”吗？</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>删除预设</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PreviewTile</name>
    <message>
        <source>Unable to load file</source>
        <translation>无法加载文件</translation>
    </message>
</context>
<context>
    <name>ProcessRunner</name>
    <message>
        <source>Stopped by the user</source>
        <translation>已被用户停止</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s and was stopped</source>
        <translation>%1 未在 %2 秒内完成，已被停止</translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minute and was stopped.</source>
        <translation>
            <numerusform>%1 连续 %n 分钟没有进展，已被停止。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 made no progress for %n minutes and was stopped.</source>
        <translation>
            <numerusform>%1 连续 %n 分钟没有进展，已被停止。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 made no progress for %2 s and was stopped.</source>
        <translation>%1 连续 %2 秒没有进展，已被停止。</translation>
    </message>
    <message>
        <source>%1 needed more than %2 MB of memory and was stopped.</source>
        <translation>%1 需要超过 %2 MB 的内存，已被停止。</translation>
    </message>
</context>
<context>
    <name>ProgressParser</name>
    <message>
        <source>Compressing</source>
        <translation>正在压缩</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>正在转换</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is available</source>
        <translation>Tidalbyte %1 已发布</translation>
    </message>
    <message>
        <source>You have version %1.</source>
        <translation>您当前的版本是 %1。</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>打开下载页面</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>无法检查更新</translation>
    </message>
    <message>
        <source>You&apos;re up to date!</source>
        <translation>已是最新版本！</translation>
    </message>
    <message>
        <source>Tidalbyte %1 is the newest version.</source>
        <translation>Tidalbyte %1 是最新版本。</translation>
    </message>
</context>
<context>
    <name>ReaderProcess</name>
    <message>
        <source>the reader did not start</source>
        <translation>读取程序未能启动</translation>
    </message>
</context>
<context>
    <name>ReaderStop</name>
    <message numerus="yes">
        <source>“%1” could not be read: its reader was still busy after %n seconds.</source>
        <translation>
            <numerusform>无法读取“%1”：%n 秒后其读取程序仍在忙碌。</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1” needs more memory than %2 MB to open.</source>
        <translation>打开“%1”需要超过 %2 MB 的内存。</translation>
    </message>
    <message>
        <source>Reading “%1” was stopped.</source>
        <translation>读取“%1”已被停止。</translation>
    </message>
    <message>
        <source>“%1” could not be read: its reader stopped.</source>
        <translation>无法读取“%1”：其读取程序已停止。</translation>
    </message>
</context>
<context>
    <name>RelativeTimeText</name>
    <message>
        <source>in %1</source>
        <translation>%1后</translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>%1前</translation>
    </message>
    <message numerus="yes">
        <source>%n yr.</source>
        <translation>
            <numerusform>%n 年</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mo.</source>
        <translation>
            <numerusform>%n 个月</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wk.</source>
        <translation>
            <numerusform>%n 周</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day</source>
        <translation>
            <numerusform>%n 天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n 天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hr.</source>
        <translation>
            <numerusform>%n 小时</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min.</source>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sec.</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RequestStatus</name>
    <message>
        <source>Pending</source>
        <translation>待处理</translation>
    </message>
    <message>
        <source>Accepted</source>
        <translation>已接受</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>已拒绝</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Testflight</source>
        <translation>Testflight</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>进行中</translation>
    </message>
</context>
<context>
    <name>RevealOutputButton</name>
    <message>
        <source>Reveal</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Show the outputs in the file manager</source>
        <translation>在文件管理器中显示输出文件</translation>
    </message>
</context>
<context>
    <name>RunControlsView</name>
    <message>
        <source>Cancel all</source>
        <translation>全部取消</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Pause after current file</source>
        <translation>当前文件完成后暂停</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Compressing</source>
        <translation>正在压缩</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>正在转换</translation>
    </message>
    <message>
        <source>Pausing after current file...</source>
        <translation>将在当前文件完成后暂停…</translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n file)</source>
        <translation>
            <numerusform>继续（%n 个文件）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Resume (%n files)</source>
        <translation>
            <numerusform>继续（%n 个文件）</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n files</source>
        <comment>the file being compressed of all</comment>
        <translation>
            <numerusform>%1/%n 个文件</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFailuresView</name>
    <message>
        <source>The file failed</source>
        <translation>该文件处理失败</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>……以及另外 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>%1 的详情</translation>
    </message>
    <message numerus="yes">
        <source>%n of %1 files failed</source>
        <translation>
            <numerusform>%1 个文件中有 %n 个失败</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RunFeedback</name>
    <message>
        <source>Compression finished 🎉</source>
        <translation>压缩完成 🎉</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>This EPUB is copy-protected</source>
        <translation>此 EPUB 受复制保护</translation>
    </message>
    <message>
        <source>

Use a DRM-free EPUB instead — for example a book you exported yourself, or one sold without copy protection.</source>
        <translation>

请改用无 DRM 的 EPUB，例如您自己导出的书或无复制保护出售的书。</translation>
    </message>
    <message>
        <source>Compression failed</source>
        <translation>压缩失败</translation>
    </message>
    <message>
        <source>

Ghostscript is required for PDF compression. If you haven&apos;t set it up yet, check out our guide.</source>
        <translation>

压缩 PDF 需要 Ghostscript。如果尚未安装，请查看我们的指南。</translation>
    </message>
    <message>
        <source>Open Guide</source>
        <translation>打开指南</translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n 个文件已保存到 %1。点击在文件管理器中打开</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1. Click to open them in the file manager</source>
        <translation>
            <numerusform>%n 个文件已保存到 %1。点击在文件管理器中打开</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file could not be compressed</source>
        <translation>
            <numerusform>%n 个文件无法压缩</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be compressed</source>
        <translation>
            <numerusform>%n 个文件无法压缩</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file saved to %1</source>
        <translation>
            <numerusform>%n 个文件已保存到 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files saved to %1</source>
        <translation>
            <numerusform>%n 个文件已保存到 %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n original kept</source>
        <translation>
            <numerusform>保留了 %n 个原文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n originals kept</source>
        <translation>
            <numerusform>保留了 %n 个原文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n 个失败</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the counts of a run</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the counts of a run that saved nothing</comment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>%1. Click to open them in the file manager</source>
        <translation>%1。点击在文件管理器中打开</translation>
    </message>
    <message>
        <source>No file got smaller</source>
        <translation>没有文件变小</translation>
    </message>
</context>
<context>
    <name>RunSummaryView</name>
    <message>
        <source>Show in Folder</source>
        <translation>在文件夹中显示</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>节省 %1</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>位于 %1</translation>
    </message>
    <message>
        <source>  (original kept)</source>
        <translation>  （已保留原文件）</translation>
    </message>
</context>
<context>
    <name>SVGProcessor</name>
    <message>
        <source>Failed to initialize SVG</source>
        <translation>无法初始化 SVG</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>SVG cannot be converted to %1</source>
        <translation>SVG 无法转换为 %1</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>无法以 %2 × %3 像素绘制“%1”</translation>
    </message>
    <message>
        <source>Cannot encode “%1” as JPEG</source>
        <translation>无法将“%1”编码为 JPEG</translation>
    </message>
    <message>
        <source>Failed to initialize PNG</source>
        <translation>无法初始化 PNG</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>预设</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>File Management</source>
        <translation>文件管理</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Folder Monitoring</source>
        <translation>文件夹监视</translation>
    </message>
    <message>
        <source>Drop Zone</source>
        <translation>拖放区</translation>
    </message>
    <message>
        <source>PDF Compression</source>
        <translation>PDF 压缩</translation>
    </message>
    <message>
        <source>AI Renaming</source>
        <translation>AI 重命名</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>致谢</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>SettingsV2View</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Keyboard shortcut</source>
        <translation>键盘快捷键</translation>
    </message>
</context>
<context>
    <name>SingleFilePreviewView</name>
    <message>
        <source>Loading…</source>
        <translation>正在加载…</translation>
    </message>
</context>
<context>
    <name>SleepCountdown</name>
    <message>
        <source>Putting computer to sleep</source>
        <translation>电脑即将睡眠</translation>
    </message>
    <message>
        <source>Sleep Now</source>
        <translation>立即睡眠</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message numerus="yes">
        <source>Your computer will go to sleep in %n seconds.</source>
        <translation>
            <numerusform>您的电脑将在 %n 秒后进入睡眠。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SoundArguments</name>
    <message>
        <source>“%1” has sound of %2 channels, more than the output’s sound format (%3) holds: it was left as it is rather than mixing its channels together</source>
        <translation>“%1”的声音有 %2 个声道，超过了输出声音格式（%3）所能容纳的数量：已保持原样，而不是将其声道混合在一起</translation>
    </message>
    <message>
        <source>“%1” has sound in the layout %2, whose speakers the output’s sound format (%3) has no places for: it was left as it is rather than playing its channels from other speakers</source>
        <translation>“%1”的声音采用 %2 声道布局，输出声音格式（%3）中没有对应这些扬声器的位置：已保持原样，而不是用其他扬声器播放其声道</translation>
    </message>
</context>
<context>
    <name>StartView</name>
    <message>
        <source>Welcome to</source>
        <translation>欢迎使用</translation>
    </message>
    <message>
        <source>Make videos, images, GIFs, and PDFs smaller.</source>
        <translation>让视频、图片、GIF 和 PDF 变得更小。</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>开始使用</translation>
    </message>
    <message>
        <source>Restart to apply language?</source>
        <translation>重启以应用语言？</translation>
    </message>
    <message>
        <source>Restart Tidalbyte to use the new language.</source>
        <translation>重启 Tidalbyte 以使用新语言。</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
</context>
<context>
    <name>SubfolderProcessing</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>SvgDocument</name>
    <message>
        <source>“%1” is not a readable SVG document</source>
        <translation>“%1”不是可读的 SVG 文档</translation>
    </message>
    <message>
        <source>“%1” has no drawing size</source>
        <translation>“%1”没有绘图尺寸</translation>
    </message>
    <message>
        <source>Cannot draw “%1” at %2 × %3 pixels</source>
        <translation>无法以 %2 × %3 像素绘制“%1”</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: out of memory</source>
        <translation>无法绘制“%1”：内存不足</translation>
    </message>
    <message>
        <source>Cannot draw “%1”: %2</source>
        <translation>无法绘制“%1”：%2</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>“%1” is too large to open (more than %2 MB of SVG text)</source>
        <translation>“%1”过大，无法打开（SVG 文本超过 %2 MB）</translation>
    </message>
    <message>
        <source>“%1” is too large to open (not enough memory to read it)</source>
        <translation>“%1”过大，无法打开（内存不足，无法读取）</translation>
    </message>
</context>
<context>
    <name>TIFFProcessor</name>
    <message>
        <source>Failed to initialize TIFF</source>
        <translation>无法初始化 TIFF</translation>
    </message>
    <message>
        <source>Failed to initialize TIFF: </source>
        <translation>无法初始化 TIFF：</translation>
    </message>
</context>
<context>
    <name>TagChip</name>
    <message>
        <source>Remove tag</source>
        <translation>移除标签</translation>
    </message>
</context>
<context>
    <name>TargetSizeRow</name>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Target file size</source>
        <translation>目标文件大小</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
</context>
<context>
    <name>TargetVideoFPS</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
    </message>
</context>
<context>
    <name>TiffWriter</name>
    <message>
        <source>Cannot write “%1”: %2</source>
        <translation>无法写入“%1”：%2</translation>
    </message>
    <message>
        <source>no image</source>
        <translation>没有图像</translation>
    </message>
    <message>
        <source>cannot create the file</source>
        <translation>无法创建文件</translation>
    </message>
    <message>
        <source>the data could not be written</source>
        <translation>无法写入数据</translation>
    </message>
</context>
<context>
    <name>ToolPaths</name>
    <message>
        <source>gifski is not installed, and GIF output needs it. Choose Help ▸ Install Missing Tools to download it.</source>
        <translation>未安装 gifski，而 GIF 输出需要它。请选择“帮助 ▸ 安装缺失的工具”进行下载。</translation>
    </message>
    <message>
        <source>pngquant is not installed, and PNG compression needs it. Install it with: %1</source>
        <translation>未安装 pngquant，而 PNG 压缩需要它。使用以下命令安装：%1</translation>
    </message>
    <message>
        <source>Ghostscript is not installed, and PDF compression needs it. Install it with: %1</source>
        <translation>未安装 Ghostscript，而 PDF 压缩需要它。使用以下命令安装：%1</translation>
    </message>
    <message>
        <source>FFmpeg is not installed, and this conversion needs it. Install it with: %1</source>
        <translation>未安装 FFmpeg，而此转换需要它。使用以下命令安装：%1</translation>
    </message>
</context>
<context>
    <name>ToolProcess</name>
    <message>
        <source>The GIF encoder did not keep every frame</source>
        <translation>GIF 编码器未保留所有帧</translation>
    </message>
    <message>
        <source>The frames of the GIF could not be read</source>
        <translation>无法读取该 GIF 的帧</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>The file does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>The Trash cannot take this file</source>
        <translation>回收站无法接收此文件</translation>
    </message>
    <message>
        <source>The file is still in its place</source>
        <translation>文件仍在原位</translation>
    </message>
    <message>
        <source>The Trash cannot take this file: %1</source>
        <translation>回收站无法接收此文件：%1</translation>
    </message>
    <message>
        <source>The file is on another file system than the Trash</source>
        <translation>文件与回收站不在同一个文件系统上</translation>
    </message>
    <message>
        <source>The Trash has no free name for this file</source>
        <translation>回收站中已没有可用于此文件的名称</translation>
    </message>
</context>
<context>
    <name>TrimBar</name>
    <message>
        <source>Trim</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Trim video</source>
        <translation>裁剪视频</translation>
    </message>
</context>
<context>
    <name>UpdateDependenciesView</name>
    <message>
        <source>Not Now</source>
        <translation>暂不</translation>
    </message>
    <message>
        <source>Continue without the missing tools</source>
        <translation>在缺少工具的情况下继续</translation>
    </message>
</context>
<context>
    <name>UpdateFeedReader</name>
    <message>
        <source>The update feed is not readable.</source>
        <translation>无法读取更新源。</translation>
    </message>
    <message>
        <source>An update check is already running.</source>
        <translation>已有更新检查在进行中。</translation>
    </message>
    <message>
        <source>The update feed did not answer in time.</source>
        <translation>更新源未能及时响应。</translation>
    </message>
    <message>
        <source>The update feed is larger than any feed can be.</source>
        <translation>更新源超出了任何更新源应有的大小。</translation>
    </message>
</context>
<context>
    <name>UpdateSettingsV2View</name>
    <message>
        <source>Automatically check for updates</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>当前版本：%1</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Tidalbyte only tells you about a new version; you download it yourself from the page it names.</source>
        <translation>Tidalbyte 只会告知您有新版本；您需要自行从其指向的页面下载。</translation>
    </message>
</context>
<context>
    <name>UpvoteButton</name>
    <message>
        <source>Remove your upvote</source>
        <translation>取消您的投票</translation>
    </message>
    <message>
        <source>Upvote</source>
        <translation>投票</translation>
    </message>
    <message numerus="yes">
        <source>%n upvote</source>
        <translation>
            <numerusform>%n 票</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n upvotes</source>
        <translation>
            <numerusform>%n 票</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VantaflowApp</name>
    <message>
        <source>About Tidalbyte</source>
        <translation>关于 Tidalbyte</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Compression history</source>
        <translation>压缩历史</translation>
    </message>
    <message>
        <source>Feedback Board</source>
        <translation>反馈板</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>📘 Documentation</source>
        <translation>📘 文档</translation>
    </message>
    <message>
        <source>📝 Changelog</source>
        <translation>📝 更新日志</translation>
    </message>
    <message>
        <source>📨 Submit Feedback</source>
        <translation>📨 提交反馈</translation>
    </message>
    <message>
        <source>💬 Join Telegram community</source>
        <translation>💬 加入 Telegram 社区</translation>
    </message>
    <message>
        <source>💌 Email </source>
        <translation>💌 邮件 </translation>
    </message>
    <message>
        <source>Debug Log…</source>
        <translation>调试日志…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>检查更新…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>© 2026 The Tidalbyte developers. All rights reserved.</source>
        <translation>© 2026 Tidalbyte 开发者。保留所有权利。</translation>
    </message>
    <message>
        <source>Install Missing Tools…</source>
        <translation>安装缺失的工具…</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: %1</source>
        <translation>未采用粘贴的图片：%1</translation>
    </message>
    <message>
        <source>it could not be read as a picture</source>
        <translation>无法将其读取为图片</translation>
    </message>
    <message>
        <source>The pasted picture was not taken: it could not be saved as a file</source>
        <translation>未采用粘贴的图片：无法将其保存为文件</translation>
    </message>
</context>
<context>
    <name>VideoDecoder::State</name>
    <message>
        <source>Not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>A playlist, not a media file</source>
        <translation>播放列表，不是媒体文件</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>No frame could be decoded</source>
        <translation>无法解码任何帧</translation>
    </message>
    <message>
        <source>No video track</source>
        <translation>没有视频轨道</translation>
    </message>
    <message>
        <source>The video decoder did not open</source>
        <translation>无法打开视频解码器</translation>
    </message>
</context>
<context>
    <name>VideoDimension</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
    </message>
    <message>
        <source>4K (2160p)</source>
        <translation>4K (2160p)</translation>
    </message>
    <message>
        <source>Full HD (1080p)</source>
        <translation>全高清 (1080p)</translation>
    </message>
    <message>
        <source>HD (720p)</source>
        <translation>高清 (720p)</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>最大宽度</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>最大高度</translation>
    </message>
    <message>
        <source>Max long edge</source>
        <translation>最大长边</translation>
    </message>
    <message>
        <source>Max short edge</source>
        <translation>最大短边</translation>
    </message>
</context>
<context>
    <name>VideoFormat</name>
    <message>
        <source>Same as input</source>
        <translation>与输入相同</translation>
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
        <translation>MP3（音频）</translation>
    </message>
</context>
<context>
    <name>VideoOptionsView</name>
    <message>
        <source>Output format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>视频质量</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>视频分辨率</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
    <message>
        <source>px</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Gif quality</source>
        <translation>GIF 质量</translation>
    </message>
    <message>
        <source>Gif dimension</source>
        <translation>GIF 尺寸</translation>
    </message>
    <message>
        <source>Preserve transparency</source>
        <translation>保留透明度</translation>
    </message>
    <message>
        <source>Checking audio track...</source>
        <translation>正在检查音轨…</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>移除音频</translation>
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
        <translation>视频</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>This video cannot be shown</source>
        <translation>无法显示此视频</translation>
    </message>
</context>
<context>
    <name>VideoQuality</name>
    <message>
        <source>Highest</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Acceptable</source>
        <translation>可接受</translation>
    </message>
    <message>
        <source>Ultra HD</source>
        <translation>超高清</translation>
    </message>
    <message>
        <source>Full HD</source>
        <translation>全高清</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Custom (%1)</source>
        <translation>自定义（%1）</translation>
    </message>
</context>
<context>
    <name>WatchSetting</name>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Video and image</source>
        <translation>视频和图片</translation>
    </message>
</context>
<context>
    <name>WatchSettingCell</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>WatchSettingView</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>更新%1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>文件类型</translation>
    </message>
    <message>
        <source>Video quality</source>
        <translation>视频质量</translation>
    </message>
    <message>
        <source>Video resolution</source>
        <translation>视频分辨率</translation>
    </message>
    <message>
        <source>Video format</source>
        <translation>视频格式</translation>
    </message>
    <message>
        <source>Remove audio</source>
        <translation>移除音频</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>图片质量</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>图片格式</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>图片尺寸</translation>
    </message>
    <message>
        <source>Image size value</source>
        <translation>图片尺寸值</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>包含子文件夹</translation>
    </message>
    <message>
        <source>Max depth</source>
        <translation>最大深度</translation>
    </message>
    <message>
        <source>Wait for file to finish writing</source>
        <translation>等待文件写入完成</translation>
    </message>
    <message>
        <source>Remove input file</source>
        <translation>删除输入文件</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>输出文件夹</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>文件夹名称</translation>
    </message>
    <message>
        <source>Custom output folder</source>
        <translation>自定义输出文件夹</translation>
    </message>
    <message>
        <source>Output file name format</source>
        <translation>输出文件名格式</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>无效的值</translation>
    </message>
    <message>
        <source>Value is too large</source>
        <translation>值太大</translation>
    </message>
    <message>
        <source>Value must be between 0 and 60</source>
        <translation>值必须在 0 到 60 之间</translation>
    </message>
    <message>
        <source>Value must be a positive integer</source>
        <translation>值必须是正整数</translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n second.</source>
        <translation>
            <numerusform>在压缩前，等待文件大小在这么多秒内保持不变。适用于文件分块到达的网络传输。即使设为 0，文件也会等待 %n 秒。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Wait until the file size has been unchanged for this many seconds before compressing. Useful for network transfers where files arrive in chunks. Even at 0 a file waits %n seconds.</source>
        <translation>
            <numerusform>在压缩前，等待文件大小在这么多秒内保持不变。适用于文件分块到达的网络传输。即使设为 0，文件也会等待 %n 秒。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Watcher</name>
    <message>
        <source>Files in a watched folder were left out</source>
        <translation>已略过监视的文件夹中的文件</translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n file(s) whose names are not UTF-8 could not be reached under another name and were left as they are: %2</source>
        <translation>
            <numerusform>在“%1”中，有 %n 个名称不是 UTF-8 的文件无法通过其他名称访问，已保持原样：%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In “%1”, %n item(s) have paths longer than the %2 bytes Linux opens and were left as they are: %3</source>
        <translation>
            <numerusform>在“%1”中，有 %n 个项目的路径超过了 Linux 可打开的 %2 字节，已保持原样：%3</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebPAnimation</name>
    <message>
        <source>the animation&apos;s data is damaged</source>
        <translation>动画数据已损坏</translation>
    </message>
</context>
<context>
    <name>WebPCoder</name>
    <message>
        <source>Failed to load image</source>
        <translation>无法加载图片</translation>
    </message>
    <message>
        <source>Failed to load image: </source>
        <translation>无法加载图片：</translation>
    </message>
    <message>
        <source>Failed to encode WebP image</source>
        <translation>无法编码 WebP 图片</translation>
    </message>
    <message>
        <source>Failed to write WebP image: </source>
        <translation>无法写入 WebP 图片：</translation>
    </message>
</context>
<context>
    <name>WholeNumberField</name>
    <message>
        <source>Invalid value</source>
        <translation>无效的值</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation>更新%1</translation>
    </message>
</context>
<context>
    <name>WholeNumberInput</name>
    <message>
        <source>Value is too large</source>
        <translation>值太大</translation>
    </message>
</context>
<context>
    <name>WindowEdgeGrip</name>
    <message>
        <source>Resize window</source>
        <translation>调整窗口大小</translation>
    </message>
</context>
</TS>
