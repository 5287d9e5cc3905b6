<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>pictrove::AboutDialog</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版本号：</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>本程序是自由软件，依照 &lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.html&quot;&gt;GNU 通用公共许可证&lt;/a&gt;第 3 版或（由你选择）任何更新的版本发布，不提供任何担保。</source>
        <translation>This program is free software, released under the &lt;a href=&quot;https://www.gnu.org/licenses/gpl-3.0.html&quot;&gt;GNU General Public License&lt;/a&gt;, version 3 or (at your option) any later version. It comes with no warranty.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>pictrove::AlbumFilter</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
</context>
<context>
    <name>pictrove::AlbumFilterBar</name>
    <message>
        <source>搜索相册名称</source>
        <translation>Search albums</translation>
    </message>
</context>
<context>
    <name>pictrove::AlbumListView</name>
    <message>
        <source>序号</source>
        <translation>#</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>剩余</source>
        <translation>ETA</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>加密相册</source>
        <translation>Password-protected</translation>
    </message>
    <message>
        <source>私密相册</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>好友可见</source>
        <translation>Friends only</translation>
    </message>
    <message>
        <source>已存档 %1</source>
        <translation>Archived %1</translation>
    </message>
    <message>
        <source>已存档 %1/%2</source>
        <translation>Archived %1/%2</translation>
    </message>
    <message>
        <source> · 缺文件 %1</source>
        <translation> · %1 missing</translation>
    </message>
    <message>
        <source> · 失败 %1</source>
        <translation> · %1 failed</translation>
    </message>
    <message>
        <source>已存档</source>
        <translation>Archived</translation>
    </message>
    <message>
        <source>模式转换未完成,是否中断?</source>
        <translation>Switching views has not finished. Stop it?</translation>
    </message>
</context>
<context>
    <name>pictrove::AlbumPipeline</name>
    <message>
        <source>数据库已损坏（database disk image is malformed）</source>
        <translation>Database damaged (database disk image is malformed)</translation>
    </message>
    <message>
        <source>磁盘空间不足，未下载</source>
        <translation>Disk full, not downloaded</translation>
    </message>
</context>
<context>
    <name>pictrove::AlbumQueueSink</name>
    <message>
        <source>文件夹不在保存路径之内</source>
        <translation>Folder is outside the save folder</translation>
    </message>
</context>
<context>
    <name>pictrove::AlbumStateText</name>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>Downloading</translation>
    </message>
    <message>
        <source>下载中 %1/%2</source>
        <translation>Downloading %1/%2</translation>
    </message>
    <message>
        <source>失败 %1</source>
        <translation>%1 failed</translation>
    </message>
    <message>
        <source>不完整</source>
        <translation>Incomplete</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>未下载 %1</source>
        <translation>%1 not downloaded</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>已停止 %1/%2</source>
        <translation>Stopped %1/%2</translation>
    </message>
    <message>
        <source>，失败 %1</source>
        <translation>, %1 failed</translation>
    </message>
</context>
<context>
    <name>pictrove::CliLogin</name>
    <message>
        <source>没有保存的微博登录：请用 pictrove-cli login 登录</source>
        <translation>No saved Weibo login: log in with pictrove-cli login</translation>
    </message>
    <message>
        <source>微博没有回答是谁登录了：%1</source>
        <translation>Weibo did not say who is logged in: %1</translation>
    </message>
    <message>
        <source>无法写入登录信息文件：微博登录只在本次运行中退出</source>
        <translation>Cannot write the login file: you are logged out of Weibo for this run only</translation>
    </message>
    <message>
        <source>已退出微博登录
</source>
        <translation>Logged out of Weibo
</translation>
    </message>
    <message>
        <source>没有保存的微博登录
</source>
        <translation>No saved Weibo login
</translation>
    </message>
    <message>
        <source>微博登录已失效：请重新登录（pictrove-cli login）</source>
        <translation>Weibo login has expired: log in again (pictrove-cli login)</translation>
    </message>
    <message>
        <source>没有回答</source>
        <translation>no answer</translation>
    </message>
</context>
<context>
    <name>pictrove::CliMain</name>
    <message>
        <source>登录信息文件大于 %1 MiB，未读取：%2（文件保持原样，本次的登录不会保存）</source>
        <translation>Login file is larger than %1 MiB and was not read: %2 (the file is left as it is; this run&apos;s login will not be saved)</translation>
    </message>
    <message>
        <source>无法读取登录信息文件：%1（文件保持原样，本次的登录不会保存）</source>
        <translation>Cannot read the login file: %1 (the file is left as it is; this run&apos;s login will not be saved)</translation>
    </message>
    <message>
        <source>设置文件 %1 过大，不是本程序的设置：本次使用默认设置</source>
        <translation>Settings file %1 is too large to be this program&apos;s settings: using the defaults for this run</translation>
    </message>
    <message>
        <source>（原文件已改名为 %1）</source>
        <translation> (the original was renamed to %1)</translation>
    </message>
    <message>
        <source>数据文件夹无法写入：%1（设置和登录不会保存）</source>
        <translation>Data folder is not writable: %1 (settings and logins will not be saved)</translation>
    </message>
    <message>
        <source>更新 %1</source>
        <translation>Updating %1</translation>
    </message>
    <message>
        <source>没有获取到相册</source>
        <translation>No albums found</translation>
    </message>
    <message>
        <source>检查了 %1 个相册：%2 张图片未存档</source>
        <translation>Checked %1 albums: %2 pictures not in the archive</translation>
    </message>
    <message>
        <source>无法读取 cookie 文件 %1（不存在、不可读或大于 %2 MiB）</source>
        <translation>cannot read the cookie file %1 (missing, unreadable or larger than %2 MiB)</translation>
    </message>
    <message>
        <source>--albums %1 没有指出列表中的相册（1-%2）</source>
        <translation>--albums %1 names no listed album (1-%2)</translation>
    </message>
    <message>
        <source>无法写入失败列表：%1</source>
        <translation>cannot write the failed list %1</translation>
    </message>
    <message>
        <source>无法读取主人列表文件 %1：%2</source>
        <translation>cannot read the owners file %1: %2</translation>
    </message>
    <message>
        <source>主人列表文件 %1 中没有主人</source>
        <translation>the owners file %1 names no owner</translation>
    </message>
</context>
<context>
    <name>pictrove::CliReporter</name>
    <message>
        <source>正在获取相册列表，请稍等...</source>
        <translation>Fetching the album list, please wait...</translation>
    </message>
    <message>
        <source>内存分配失败</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>（或用 --cookies FILE 交给本程序一份浏览器导出的 cookies.txt）</source>
        <translation> (or pass a cookies.txt exported from your browser with --cookies FILE)</translation>
    </message>
    <message>
        <source>（用 pictrove-cli login 重新登录）</source>
        <translation> (log in again with pictrove-cli login)</translation>
    </message>
    <message numerus="yes">
        <source>获取相册列表完成，共%n个</source>
        <translation>
            <numerusform>Album list fetched: %n album</numerusform>
            <numerusform>Album list fetched: %n albums</numerusform>
        </translation>
    </message>
    <message>
        <source>正在下载第%1/%2个图集</source>
        <translation>Downloading album %1/%2</translation>
    </message>
    <message numerus="yes">
        <source>已获取到%n张图片信息</source>
        <translation>
            <numerusform>Found %n picture</numerusform>
            <numerusform>Found %n pictures</numerusform>
        </translation>
    </message>
    <message>
        <source>已开始下载图片</source>
        <translation>Downloading pictures</translation>
    </message>
    <message>
        <source>已下载%1/%2......</source>
        <translation>Downloaded %1/%2...</translation>
    </message>
    <message>
        <source>相册不完整：%1（%2）</source>
        <translation>Album incomplete: %1 (%2)</translation>
    </message>
    <message>
        <source>磁盘空间不足：%1</source>
        <translation>Disk full: %1</translation>
    </message>
    <message>
        <source>请先设置保存路径</source>
        <translation>Set a save folder first</translation>
    </message>
    <message>
        <source>请检测设置的保存路径是否有误</source>
        <translation>Check that the save folder is correct</translation>
    </message>
    <message>
        <source>请先在列表中选择要下载的相册</source>
        <translation>Choose the albums to download first</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>Download finished</translation>
    </message>
    <message numerus="yes">
        <source>更新 %n 个已存档的相册</source>
        <translation>
            <numerusform>Updating %n archived album</numerusform>
            <numerusform>Updating %n archived albums</numerusform>
        </translation>
    </message>
    <message>
        <source>相册 %1/%2 </source>
        <translation>Album %1/%2 </translation>
    </message>
    <message>
        <source> 失败 %1</source>
        <translation> %1 failed</translation>
    </message>
    <message>
        <source>  共 %1 张 %2</source>
        <translation>  %1 saved %2</translation>
    </message>
</context>
<context>
    <name>pictrove::CsvExport</name>
    <message>
        <source>CSV 表格，GBK 编码 (*.csv)</source>
        <translation>CSV spreadsheet, GBK encoding (*.csv)</translation>
    </message>
    <message>
        <source>CSV 表格，UTF-8 编码 (*.csv)</source>
        <translation>CSV spreadsheet, UTF-8 encoding (*.csv)</translation>
    </message>
    <message>
        <source>相册列表.csv</source>
        <translation>albums.csv</translation>
    </message>
</context>
<context>
    <name>pictrove::DateRangeFields</name>
    <message>
        <source>发布日期（不勾选则不限）</source>
        <translation>Post date (unchecked: no limit)</translation>
    </message>
    <message>
        <source>从</source>
        <translation>From</translation>
    </message>
    <message>
        <source>到</source>
        <translation>To</translation>
    </message>
    <message>
        <source>只下载这几天发布的图片（含首尾两天）；没有发布时间的图片照常下载，并在结束时计数。</source>
        <translation>Only download pictures posted on these days (both days included). Pictures without a post time are downloaded as usual and counted at the end.</translation>
    </message>
</context>
<context>
    <name>pictrove::DesktopApp</name>
    <message>
        <source>数据文件夹无法写入：%1
设置和登录将不会被保存。</source>
        <translation>The data folder cannot be written: %1
Settings and logins will not be saved.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>登录信息文件大于 %1 MiB，未读取：%2</source>
        <translation>The login file is larger than %1 MiB and was not read: %2</translation>
    </message>
    <message>
        <source>无法读取登录信息文件：%1</source>
        <translation>Could not read the login file: %1</translation>
    </message>
    <message>
        <source>
文件保持原样，本次的登录将不会被保存。</source>
        <translation>
The file is left as it is; logins made in this session will not be saved.</translation>
    </message>
</context>
<context>
    <name>pictrove::DesktopNotifier</name>
    <message>
        <source>显示窗口</source>
        <translation>Show window</translation>
    </message>
</context>
<context>
    <name>pictrove::DesktopShell</name>
    <message>
        <source>提示</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>pictrove::DownloadArchive</name>
    <message>
        <source>数据库已损坏：%1</source>
        <translation>Database damaged: %1</translation>
    </message>
    <message>
        <source>另一个程序正在写入</source>
        <translation>another program is writing to it</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>无法打开</source>
        <translation>cannot be opened</translation>
    </message>
</context>
<context>
    <name>pictrove::DownloadSettingsDialog</name>
    <message>
        <source>下载参数</source>
        <translation>Download settings</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source> K</source>
        <translation> KB</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>下载参数设置</source>
        <translation>Download options</translation>
    </message>
    <message>
        <source>线程数(1~15)(&amp;T)：</source>
        <translation>Max &amp;connections (1–15):</translation>
    </message>
    <message>
        <source>超时(S, &gt;=10)(&amp;O)：</source>
        <translation>&amp;Timeout (s, at least 10):</translation>
    </message>
    <message>
        <source>图片最小值(K)(&amp;N)：</source>
        <translation>Mi&amp;nimum size (KB):</translation>
    </message>
    <message>
        <source>图片最大值(K)(&amp;X)：</source>
        <translation>Ma&amp;ximum size (KB):</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存实况照片的动态部分(.mov)(&amp;L)</source>
        <translation>Save the motion of &amp;Live Photos (.mov)</translation>
    </message>
    <message>
        <source>保存微博视频(.mp4)(&amp;V)</source>
        <translation>Save Weibo &amp;videos (.mp4)</translation>
    </message>
    <message>
        <source>图片以外</source>
        <translation>Other media</translation>
    </message>
    <message>
        <source>文件时间设为发布时间(&amp;P)</source>
        <translation>Set file times to the &amp;post time</translation>
    </message>
    <message>
        <source>每个相册写发布信息文件(pictrove.jsonl)(&amp;J)</source>
        <translation>Write each album&apos;s post details to pictrove.&amp;jsonl</translation>
    </message>
    <message>
        <source>发布信息</source>
        <translation>Post details</translation>
    </message>
    <message>
        <source>保存转发微博中的图片和视频(&amp;R)</source>
        <translation>Save the pictures and videos of &amp;retweeted posts</translation>
    </message>
    <message>
        <source>下次下载重新下载全部图片（只对下一次下载有效）(&amp;A)</source>
        <translation>Fetch every picture &amp;again in the next download (that download only)</translation>
    </message>
</context>
<context>
    <name>pictrove::FailedPicturesDialog</name>
    <message>
        <source>失败列表</source>
        <translation>Failed pictures</translation>
    </message>
    <message>
        <source>相册</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>重试这些图片</source>
        <translation>Retry these pictures</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>上次下载中有 %n 张图片没有下载成功：</source>
        <translation>
            <numerusform>%n picture could not be downloaded last time:</numerusform>
            <numerusform>%n pictures could not be downloaded last time:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pictrove::FileNameRulesDialog</name>
    <message>
        <source>海边</source>
        <translation>Seaside</translation>
    </message>
    <message>
        <source>旅行</source>
        <translation>Trip</translation>
    </message>
    <message>
        <source>文件名规则</source>
        <translation>File name rules</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>网址</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>后缀</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>相册路径(相册名)</source>
        <translation>Album folder</translation>
    </message>
    <message>
        <source>相册名</source>
        <translation>Album name</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>前后缀说明</source>
        <translation>Prefix and suffix help</translation>
    </message>
    <message>
        <source>发布信息转义</source>
        <translation>Post escape codes</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>示例：</source>
        <translation>Example: </translation>
    </message>
    <message>
        <source>用户</source>
        <translation>user</translation>
    </message>
</context>
<context>
    <name>pictrove::FindDialog</name>
    <message>
        <source>相册搜索</source>
        <translation>Find album</translation>
    </message>
    <message>
        <source>相册筛选</source>
        <translation>Filter albums</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全字匹配</source>
        <translation>Match entire cell</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>关键字:</source>
        <translation>Keyword:</translation>
    </message>
    <message>
        <source>关键字不能为空</source>
        <translation>Enter a keyword to search for.</translation>
    </message>
    <message>
        <source>没有找到“%1”</source>
        <translation>Not found: “%1”</translation>
    </message>
</context>
<context>
    <name>pictrove::ListingBounds</name>
    <message>
        <source>相册标明 %1 张，只列出 %2 张</source>
        <translation>Album says %1 pictures, only %2 listed</translation>
    </message>
    <message>
        <source>超过 %1 页，其余未列出</source>
        <translation>More than %1 pages; the rest were not listed</translation>
    </message>
</context>
<context>
    <name>pictrove::LoginBrowserDialog</name>
    <message>
        <source>登录成功后手动关闭对话框</source>
        <translation>Close this window once you are logged in</translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>登录成功后手动关闭对话框：点“完成”即可</source>
        <translation>Once you are logged in, close this window: click “Done”</translation>
    </message>
    <message>
        <source>完成(&amp;F)</source>
        <translation>&amp;Done</translation>
    </message>
</context>
<context>
    <name>pictrove::MainMenu</name>
    <message>
        <source>&lt;帮助&gt;(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&lt;登录&gt;(&amp;L)</source>
        <translation>&amp;Login</translation>
    </message>
    <message>
        <source>登录方式1（如果登录失败，可勾选该项后再登录）</source>
        <translation>Alternative login (tick this if logging in fails, then log in again)</translation>
    </message>
    <message>
        <source>QQ空间/QQ群</source>
        <translation>Qzone / QQ groups</translation>
    </message>
    <message>
        <source>腾讯微博（登录时勾上下次自动登录）</source>
        <translation>Tencent Weibo (tick “log in automatically next time” when you log in)</translation>
    </message>
    <message>
        <source>百度</source>
        <translation>Baidu</translation>
    </message>
    <message>
        <source>网易</source>
        <translation>NetEase</translation>
    </message>
    <message>
        <source>人人</source>
        <translation>Renren</translation>
    </message>
    <message>
        <source>又拍（下载器没弹窗提示你登录，就不要在这里登录）</source>
        <translation>Yupoo (log in here only when the downloader asks you to)</translation>
    </message>
    <message>
        <source>美空</source>
        <translation>Moko</translation>
    </message>
    <message>
        <source>新浪微博（登录时勾上下次自动登录）</source>
        <translation>Sina Weibo (tick “log in automatically next time” when you log in)</translation>
    </message>
    <message>
        <source>扫码登录微博</source>
        <translation>Log in to Weibo with a QR code</translation>
    </message>
    <message>
        <source>淘宝（强烈建议用小号登录）</source>
        <translation>Taobao (a secondary account is strongly recommended)</translation>
    </message>
    <message>
        <source>56</source>
        <translation>56</translation>
    </message>
    <message>
        <source>虎扑</source>
        <translation>Hupu</translation>
    </message>
    <message>
        <source>自定义登录</source>
        <translation>Custom login</translation>
    </message>
    <message>
        <source>&lt;设置&gt;(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>下载参数设置</source>
        <translation>Download options</translation>
    </message>
    <message>
        <source>文件名设置</source>
        <translation>File name rules</translation>
    </message>
    <message>
        <source>只生成迅雷下载列表</source>
        <translation>Only create a Thunder download list</translation>
    </message>
    <message>
        <source>生成图片原始名文件</source>
        <translation>Write a file of the pictures&apos; original names</translation>
    </message>
    <message>
        <source>修正图片顺序</source>
        <translation>Fix picture order</translation>
    </message>
    <message>
        <source>修正图片格式</source>
        <translation>Fix picture file types</translation>
    </message>
    <message>
        <source>不下载以前下载过的图片</source>
        <translation>Skip pictures downloaded before</translation>
    </message>
    <message>
        <source>下次下载不使用下载存档</source>
        <translation>Ignore the download archive next time</translation>
    </message>
    <message>
        <source>下载完成后打开保存路径</source>
        <translation>Open the save folder when done</translation>
    </message>
    <message>
        <source>只下载宝贝(商品)主图</source>
        <translation>Only download products&apos; main pictures</translation>
    </message>
    <message>
        <source>只下载宝贝(商品)描述里的图片</source>
        <translation>Only download the pictures in product descriptions</translation>
    </message>
    <message>
        <source>又拍相册下载大图（不勾选为下载原图，下载原图速度更慢）</source>
        <translation>Download large Yupoo pictures (unticked: originals, which are slower)</translation>
    </message>
    <message>
        <source>&lt;导入/导出&gt;(&amp;I)</source>
        <translation>&amp;Import/Export</translation>
    </message>
    <message>
        <source>导入下载文件并开始下载</source>
        <translation>Import a download file and start downloading</translation>
    </message>
    <message>
        <source>导出下载文件</source>
        <translation>Export download file</translation>
    </message>
    <message>
        <source>导出迅雷下载列表</source>
        <translation>Export Thunder download list</translation>
    </message>
    <message>
        <source>&lt;辅助功能&gt;(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>文件处理</source>
        <translation>File processing</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>软件咨询</source>
        <translation>Ask a question</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Version information</translation>
    </message>
    <message>
        <source>其他网站</source>
        <translation>Other sites</translation>
    </message>
</context>
<context>
    <name>pictrove::MainToolBar</name>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>打开文件夹</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>pictrove::MainWindow</name>
    <message>
        <source>没有下载任何图片：请先选择相册</source>
        <translation>Nothing downloaded: select albums first</translation>
    </message>
    <message>
        <source>请选择文件保存目录：</source>
        <translation>Choose the folder to save to:</translation>
    </message>
    <message>
        <source>无法写入 %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>导出失败</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>Cannot open: %1</translation>
    </message>
    <message>
        <source>系统中没有能打开它的程序：
%1

是否复制到剪贴板？</source>
        <translation>No program on this system can open it:
%1

Copy it to the clipboard?</translation>
    </message>
    <message>
        <source>是否终止当前任务并退出？</source>
        <translation>Stop the current task and quit?</translation>
    </message>
    <message>
        <source>该相册还没有下载：%1</source>
        <translation>This album has not been downloaded yet: %1</translation>
    </message>
    <message>
        <source>下载选中的相册</source>
        <translation>Download selected albums</translation>
    </message>
    <message>
        <source>打开相册文件夹</source>
        <translation>Open album folder</translation>
    </message>
    <message>
        <source>复制相册地址</source>
        <translation>Copy album address</translation>
    </message>
    <message>
        <source> · 已筛选 %1/%2</source>
        <translation> · showing %1 of %2</translation>
    </message>
    <message>
        <source>相册主人的网址</source>
        <translation>Album owner&apos;s address</translation>
    </message>
    <message>
        <source>更新(&amp;U)</source>
        <translation>&amp;Update</translation>
    </message>
    <message>
        <source>重新获取相册列表，只下载已存档相册里的新图片</source>
        <translation>Fetch the album list again and download only the new pictures of archived albums</translation>
    </message>
    <message>
        <source>设置(&amp;E)</source>
        <translation>Brows&amp;e…</translation>
    </message>
    <message>
        <source>打开(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>相册列表</source>
        <translation>Albums</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>预览图(&amp;P)</source>
        <translation>Thumb&amp;nails</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>失败列表</source>
        <translation>Failed pictures</translation>
    </message>
    <message>
        <source>程序有更新</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>好评</source>
        <translation>Rate it</translation>
    </message>
    <message>
        <source>保存路径:</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>该来源暂不支持：只能获取新浪博客和新浪微博的相册</source>
        <translation>This source is not supported: only Sina blog and Weibo albums can be fetched</translation>
    </message>
    <message>
        <source>设置文件 %1 过大，不是本程序的设置。
本次使用默认设置。</source>
        <translation>The settings file %1 is too large to be this program&apos;s settings.
Using the defaults for this session.</translation>
    </message>
    <message>
        <source>
原文件已改名为 %1。</source>
        <translation>
The original file was renamed to %1.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message numerus="yes">
        <source>已导出 %n 个相册到 %1</source>
        <translation>
            <numerusform>Exported %n album to %1</numerusform>
            <numerusform>Exported %n albums to %1</numerusform>
        </translation>
    </message>
    <message>
        <source>请等当前的任务结束后再导入</source>
        <translation>Wait for the current task to end before importing</translation>
    </message>
    <message>
        <source>导入下载文件</source>
        <translation>Import a download file</translation>
    </message>
    <message>
        <source>相册主人列表 (*.txt)</source>
        <translation>Album owner lists (*.txt)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 里没有相册主人的网址</source>
        <translation>%1 holds no album owner address</translation>
    </message>
    <message numerus="yes">
        <source>导入的 %n 个相册主人已更新完毕</source>
        <translation>
            <numerusform>The %n imported album owner is updated</numerusform>
            <numerusform>All %n imported album owners are updated</numerusform>
        </translation>
    </message>
    <message>
        <source>没有失败的图片可以导出</source>
        <translation>No failed pictures to export</translation>
    </message>
    <message>
        <source>失败列表.txt</source>
        <translation>failed list.txt</translation>
    </message>
    <message>
        <source>失败列表 (*.txt)</source>
        <translation>Failed lists (*.txt)</translation>
    </message>
    <message numerus="yes">
        <source>已导出 %n 张失败的图片到 %1</source>
        <translation>
            <numerusform>Exported %n failed picture to %1</numerusform>
            <numerusform>Exported %n failed pictures to %1</numerusform>
        </translation>
    </message>
    <message>
        <source>请等当前的任务结束后再导出</source>
        <translation>Wait for the current task to end before exporting</translation>
    </message>
    <message>
        <source>没有导出：请先选择相册</source>
        <translation>Nothing exported: select albums first</translation>
    </message>
</context>
<context>
    <name>pictrove::MainWindowEvents</name>
    <message>
        <source>相册列表</source>
        <translation>Albums</translation>
    </message>
    <message>
        <source>正在获取相册列表，请稍等...</source>
        <translation>Fetching the album list, please wait...</translation>
    </message>
    <message>
        <source>内存分配失败</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>相册列表(共%1个)</source>
        <translation>Albums (%1)</translation>
    </message>
    <message>
        <source>正在下载第%1/%2个图集</source>
        <translation>Downloading album %1/%2</translation>
    </message>
    <message>
        <source>已开始下载图片</source>
        <translation>Downloading pictures</translation>
    </message>
    <message>
        <source>已下载%1/%2......</source>
        <translation>Downloaded %1/%2...</translation>
    </message>
    <message>
        <source>磁盘空间不足：%1</source>
        <translation>Disk full: %1</translation>
    </message>
    <message>
        <source>请先设置保存路径</source>
        <translation>Set a save folder first</translation>
    </message>
    <message>
        <source>请检测设置的保存路径是否有误</source>
        <translation>Check that the save folder is correct</translation>
    </message>
    <message>
        <source>请先在列表中选择要下载的相册</source>
        <translation>Choose the albums to download first</translation>
    </message>
    <message>
        <source>没有下载任何图片：请先选择相册</source>
        <translation>Nothing downloaded: select albums first</translation>
    </message>
    <message>
        <source>磁盘空间不足，下载已停止</source>
        <translation>Disk full, download stopped</translation>
    </message>
    <message>
        <source>下载已终止</source>
        <translation>Download stopped</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>Download finished</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>（无法打开文件夹）</source>
        <translation> (could not open the folder)</translation>
    </message>
    <message numerus="yes">
        <source>获取相册列表完成，共%n个</source>
        <translation>
            <numerusform>Album list fetched: %n album</numerusform>
            <numerusform>Album list fetched: %n albums</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已获取到%n张图片信息</source>
        <translation>
            <numerusform>Found %n picture</numerusform>
            <numerusform>Found %n pictures</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pictrove::MenuCommands</name>
    <message>
        <source>无法保存语言设置：%1</source>
        <translation>Could not save the language setting: %1</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>登录窗口已关闭，正在确认微博登录……</source>
        <translation>Login window closed; checking the Weibo login…</translation>
    </message>
    <message>
        <source>登录窗口已关闭。</source>
        <translation>Login window closed. </translation>
    </message>
</context>
<context>
    <name>pictrove::MissingPictures</name>
    <message>
        <source>无法读取</source>
        <translation>cannot be read</translation>
    </message>
</context>
<context>
    <name>pictrove::NoticeBanner</name>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>重试(&amp;R)</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>登录微博(&amp;W)</source>
        <translation>Log in to &amp;Weibo</translation>
    </message>
    <message>
        <source>微博登录已失效 —</source>
        <translation>Weibo login expired —</translation>
    </message>
    <message>
        <source>需要登录 —</source>
        <translation>Login needed —</translation>
    </message>
    <message numerus="yes">
        <source>%n 张失败 —</source>
        <translation>
            <numerusform>%n picture failed —</numerusform>
            <numerusform>%n pictures failed —</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pictrove::OwnerHeading</name>
    <message numerus="yes">
        <source>%n 个相册</source>
        <translation>
            <numerusform>%n album</numerusform>
            <numerusform>%n albums</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pictrove::PictureTransfer</name>
    <message>
        <source>请求无效</source>
        <translation>Bad Request</translation>
    </message>
    <message>
        <source>需要登录</source>
        <translation>Login Required</translation>
    </message>
    <message>
        <source>拒绝访问</source>
        <translation>Forbidden</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not Found</translation>
    </message>
    <message>
        <source>已删除</source>
        <translation>Gone</translation>
    </message>
    <message>
        <source>请求过于频繁</source>
        <translation>Too Many Requests</translation>
    </message>
    <message>
        <source>服务器内部错误</source>
        <translation>Internal Server Error</translation>
    </message>
    <message>
        <source>网关错误</source>
        <translation>Bad Gateway</translation>
    </message>
    <message>
        <source>服务不可用</source>
        <translation>Service Unavailable</translation>
    </message>
    <message>
        <source>网关超时</source>
        <translation>Gateway Timeout</translation>
    </message>
    <message>
        <source>服务器回答 %1（%2）</source>
        <translation>Server answered %1 (%2)</translation>
    </message>
    <message>
        <source>服务器回答 %1</source>
        <translation>Server answered %1</translation>
    </message>
    <message>
        <source>空文件</source>
        <translation>Empty file</translation>
    </message>
    <message>
        <source>不是图片：登录页面</source>
        <translation>Not a picture: login page</translation>
    </message>
    <message>
        <source>不是图片：网页</source>
        <translation>Not a picture: web page</translation>
    </message>
    <message>
        <source>不是图片：JSON 应答</source>
        <translation>Not a picture: JSON response</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>服务器没有回答</source>
        <translation>No answer from the server</translation>
    </message>
    <message>
        <source>文件不完整或超出大小限制</source>
        <translation>File incomplete or outside the size limits</translation>
    </message>
    <message>
        <source>保存位置不在相册文件夹之内：%1</source>
        <translation>Save location is outside the album folder: %1</translation>
    </message>
    <message>
        <source>相册文件夹被同名文件占用：%1</source>
        <translation>A file already exists where the album folder should be: %1</translation>
    </message>
    <message>
        <source>无法创建相册文件夹：%1</source>
        <translation>Cannot create the album folder: %1</translation>
    </message>
    <message>
        <source>大小限制</source>
        <translation>Outside the size limits</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>内部错误</source>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>不是图片：文字</source>
        <translation>Not a picture: text</translation>
    </message>
    <message>
        <source>不支持的地址</source>
        <translation>Unsupported address</translation>
    </message>
    <message>
        <source>地址指向本机或局域网</source>
        <translation>Address points to this computer or the local network</translation>
    </message>
    <message>
        <source>文件超过大小上限</source>
        <translation>File over the size cap</translation>
    </message>
    <message>
        <source>传输过慢</source>
        <translation>Transfer too slow</translation>
    </message>
    <message>
        <source>文件长于服务器所说的长度</source>
        <translation>File longer than the server announced</translation>
    </message>
</context>
<context>
    <name>pictrove::PostRecordOptions</name>
    <message>
        <source>下载完成后把每个文件的修改时间设为它那条微博的发布时间。同时勾选“修正图片顺序”时：相册里每张图片都有发布时间，就用发布时间；有图片没有发布时间，就仍按修正图片顺序编排的时间。</source>
        <translation>When a download ends, set each file&apos;s modification time to the time of its post. With “Fix picture order” ticked as well: where every picture of an album has a post time, the post times are used; otherwise the album keeps the order&apos;s made-up times.</translation>
    </message>
    <message>
        <source>在每个相册文件夹里写 pictrove.jsonl：每个保存的文件一行 JSON，记下文件名、类型、图片编号、微博编号、发布时间、微博正文、网址、相册和用户。</source>
        <translation>Write pictrove.jsonl into each album folder: one JSON line per saved file with its file name, kind, picture ID, post ID, post time, post text, address, album and owner.</translation>
    </message>
</context>
<context>
    <name>pictrove::PreviewPane</name>
    <message>
        <source>%1：正在查找已下载的图片……</source>
        <translation>%1: looking for downloaded pictures…</translation>
    </message>
    <message>
        <source>选择一个相册，这里显示它已下载的图片</source>
        <translation>Select an album to see the pictures downloaded so far</translation>
    </message>
    <message>
        <source>%1：还没有已下载的图片</source>
        <translation>%1: no pictures downloaded yet</translation>
    </message>
    <message numerus="yes">
        <source>%1：已下载 %n 张，最新的在前</source>
        <translation>
            <numerusform>%1: %n picture downloaded, newest first</numerusform>
            <numerusform>%1: %n pictures downloaded, newest first</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>pictrove::QrLoginDialog</name>
    <message>
        <source>扫码登录微博</source>
        <translation>Log in to Weibo with a QR code</translation>
    </message>
    <message>
        <source>正在获取二维码……</source>
        <translation>Getting the QR code…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>重新获取二维码</source>
        <translation>Get a new QR code</translation>
    </message>
    <message>
        <source>请检查网络连接，然后点“重新获取二维码”。也可以用菜单 &lt;登录&gt; 里的“新浪微博”在网页上登录。</source>
        <translation>Check the network connection, then click “Get a new QR code”. You can also log in on the web page with “Sina Weibo” in the Login menu.</translation>
    </message>
    <message>
        <source>微博的扫码登录可能已经改变，本程序暂时读不懂它的回答。请用菜单 &lt;登录&gt; 里的“新浪微博”在网页上登录。</source>
        <translation>Weibo’s QR login may have changed and its answer cannot be read. Log in on the web page with “Sina Weibo” in the Login menu.</translation>
    </message>
    <message>
        <source>请点“重新获取二维码”，再用手机扫描一次。</source>
        <translation>Click “Get a new QR code” and scan it with your phone again.</translation>
    </message>
    <message>
        <source>没有拿到二维码</source>
        <translation>No QR code was received</translation>
    </message>
</context>
<context>
    <name>pictrove::ResultMessages</name>
    <message>
        <source>请输入相册主人的网址</source>
        <translation>Enter the album owner&apos;s address</translation>
    </message>
    <message>
        <source>请输入以http://或https://开头的网址</source>
        <translation>Enter an address starting with http:// or https://</translation>
    </message>
    <message>
        <source>没有获取到相册，请在登录菜单里登录新浪(微博)帐号后重试,登录时勾上下次自动登录</source>
        <translation>No albums found. Log in to your Sina (Weibo) account from the Login menu and try again; tick &quot;log in automatically next time&quot; when you do.</translation>
    </message>
    <message>
        <source>该主人的相册需要登录后才能查看：请在&lt;登录&gt;菜单中登录微博后重试</source>
        <translation>This owner&apos;s albums are only visible after logging in: log in to Weibo from the Login menu and try again</translation>
    </message>
    <message>
        <source>微博登录已失效：请重新登录</source>
        <translation>Weibo login expired: please log in again</translation>
    </message>
    <message>
        <source>微博拒绝了过于频繁的请求：请过几分钟再试</source>
        <translation>Weibo refused too many requests: try again in a few minutes</translation>
    </message>
    <message>
        <source>服务返回了无法识别的内容（网站可能已改版）</source>
        <translation>The service returned something unrecognisable (the site may have changed)</translation>
    </message>
    <message>
        <source>：%1</source>
        <translation>: %1</translation>
    </message>
    <message>
        <source>无法连接到服务：请检查网络后重试</source>
        <translation>Cannot reach the service: check your network connection and try again</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>找不到该相册主人：请检查网址</source>
        <translation>Album owner not found: check the address</translation>
    </message>
    <message>
        <source>该来源暂不支持：请输入新浪博客或新浪微博的网址</source>
        <translation>This site is not supported: enter a Sina blog or Weibo address</translation>
    </message>
    <message numerus="yes">
        <source>微博要求放慢速度：%n 秒后重试</source>
        <translation>
            <numerusform>Weibo asks to slow down: retrying in %n second</numerusform>
            <numerusform>Weibo asks to slow down: retrying in %n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>下载存档无法使用，本次不记录存档：%1（%2）</source>
        <translation>Download archive unusable, nothing will be recorded this time: %1 (%2)</translation>
    </message>
    <message>
        <source>下载存档已损坏，已移至 %1 并新建存档：%2（%3）</source>
        <translation>Download archive damaged; moved to %1 and started a new one: %2 (%3)</translation>
    </message>
    <message numerus="yes">
        <source>保存 %n 张</source>
        <translation>
            <numerusform>Saved %n picture</numerusform>
            <numerusform>Saved %n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，跳过 %n 张</source>
        <translation>
            <numerusform>, %n skipped</numerusform>
            <numerusform>, %n skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，跳过 %n 张（大小限制）</source>
        <translation>
            <numerusform>, %n skipped (size limits)</numerusform>
            <numerusform>, %n skipped (size limits)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，失败 %n 张</source>
        <translation>
            <numerusform>, %n failed</numerusform>
            <numerusform>, %n failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，未下载 %n 张</source>
        <translation>
            <numerusform>, %n not downloaded</numerusform>
            <numerusform>, %n not downloaded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>，%n 张没有发布时间</source>
        <translation>
            <numerusform>, %n without a post date</numerusform>
            <numerusform>, %n without a post date</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>；%n 个相册不完整</source>
        <translation>
            <numerusform>; %n album incomplete</numerusform>
            <numerusform>; %n albums incomplete</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>；%n 条微博无权查看</source>
        <translation>
            <numerusform>; %n post not visible to you</numerusform>
            <numerusform>; %n posts not visible to you</numerusform>
        </translation>
    </message>
    <message>
        <source>；%1</source>
        <translation>; %1</translation>
    </message>
    <message numerus="yes">
        <source>下载存档中没有这 %n 个相册的图片：请先下载一次，以后再更新</source>
        <translation>
            <numerusform>The download archive holds no pictures of this album: download it once first, then update</numerusform>
            <numerusform>The download archive holds no pictures of these %n albums: download them once first, then update</numerusform>
        </translation>
    </message>
    <message>
        <source>没有可用的下载存档，无法更新</source>
        <translation>No usable download archive: cannot update</translation>
    </message>
    <message>
        <source>更新已终止</source>
        <translation>Update stopped</translation>
    </message>
    <message>
        <source>更新完毕：%1 个相册中 %2 个有存档，%3</source>
        <translation>Update finished: %2 of %1 albums in the archive; %3</translation>
    </message>
    <message>
        <source>「%1」无法从微博时间线读取，改用图片墙（较慢）：%2</source>
        <translation>&quot;%1&quot; cannot be read from the Weibo timeline; reading the picture wall instead (slower): %2</translation>
    </message>
    <message>
        <source>微博的内容无法识别</source>
        <translation>the post&apos;s media cannot be read</translation>
    </message>
    <message numerus="yes">
        <source>；%n 条微博的内容无法识别</source>
        <translation>
            <numerusform>; %n post whose media cannot be read</numerusform>
            <numerusform>; %n posts whose media cannot be read</numerusform>
        </translation>
    </message>
    <message>
        <source>无法读取下载存档：%1（%2）</source>
        <translation>Cannot read the download archive: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>，跳过 %n 张（已下载）</source>
        <translation>
            <numerusform>, %n skipped (already downloaded)</numerusform>
            <numerusform>, %n skipped (already downloaded)</numerusform>
        </translation>
    </message>
    <message>
        <source>；保存在 %1</source>
        <translation>; saved in %1</translation>
    </message>
</context>
<context>
    <name>pictrove::RunButtonCaptions</name>
    <message>
        <source>获取相册(&amp;G)</source>
        <translation>&amp;Get Albums</translation>
    </message>
    <message>
        <source>终止获取(&amp;G)</source>
        <translation>Stop &amp;Getting</translation>
    </message>
    <message>
        <source>下载(&amp;D)</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <source>终止下载(&amp;D)</source>
        <translation>Stop &amp;Download</translation>
    </message>
</context>
<context>
    <name>pictrove::RunEndNotifier</name>
    <message>
        <source>%1：保存 %2 张</source>
        <translation>%1: %2 saved</translation>
    </message>
    <message>
        <source>，失败 %1 张</source>
        <translation>, %1 failed</translation>
    </message>
</context>
<context>
    <name>pictrove::RunModel</name>
    <message>
        <source>剩余 %1:%2</source>
        <translation>%1:%2 left</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>相册 %1/%2</source>
        <translation>Album %1/%2</translation>
    </message>
    <message>
        <source>图片 %1/%2</source>
        <translation>Pictures %1/%2</translation>
    </message>
</context>
<context>
    <name>pictrove::SettingsValidation</name>
    <message>
        <source>线程数须在 1 到 %1 之间</source>
        <translation>Threads must be between 1 and %1</translation>
    </message>
    <message>
        <source>超时不能少于 %1 秒</source>
        <translation>Timeout must be at least %1 seconds</translation>
    </message>
    <message>
        <source>最小值不能大于最大值（最大值 0 为不限）</source>
        <translation>Minimum cannot be larger than maximum (a maximum of 0 means no limit)</translation>
    </message>
    <message>
        <source>文件名前缀</source>
        <translation>File name prefix</translation>
    </message>
    <message>
        <source>文件名后缀</source>
        <translation>File name suffix</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>相册路径前缀</source>
        <translation>Album folder prefix</translation>
    </message>
    <message>
        <source>相册路径后缀</source>
        <translation>Album folder suffix</translation>
    </message>
    <message>
        <source>%1不能含有 \ / : * &quot; &lt; &gt; | 或 ..（文件名中不能用）</source>
        <translation>%1 cannot contain \ / : * &quot; &lt; &gt; | or .. (not allowed in file names)</translation>
    </message>
    <message>
        <source>设置前后缀，可以在图片本来的文件名前后加上指定的字符</source>
        <translation>A prefix and a suffix add text before and after a picture&apos;s original file name.</translation>
    </message>
    <message>
        <source>如：图片本来的文件名为：tolmar.jpg，如果前缀为空，后缀为_com</source>
        <translation>For example, if the original file name is tolmar.jpg, the prefix is empty and the suffix is _com,</translation>
    </message>
    <message>
        <source>则最后图片名将变为tolmar_com.jpg</source>
        <translation>the picture is saved as tolmar_com.jpg.</translation>
    </message>
    <message>
        <source>如果前缀为www_，后缀为_com</source>
        <translation>If the prefix is www_ and the suffix is _com,</translation>
    </message>
    <message>
        <source>则最后图片名将变为www_tolmar_com.jpg</source>
        <translation>the picture is saved as www_tolmar_com.jpg.</translation>
    </message>
    <message>
        <source>相册名那里前后缀一样</source>
        <translation>The album folder&apos;s prefix and suffix work the same way.</translation>
    </message>
    <message>
        <source>同时，支持转义字符，当前后缀中含有转义字符时，程序会将转义字符转换为转义字符所表示的字符串</source>
        <translation>Prefixes and suffixes may also contain escape codes; each code is replaced by the value it stands for.</translation>
    </message>
    <message>
        <source>转义字符如下（问号为英文的问号，相册名的转义字符只支持?1,?3,?9）：</source>
        <translation>The escape codes (with an ASCII question mark; album folders support only ?1, ?3 and ?9):</translation>
    </message>
    <message>
        <source>?1:相册名称</source>
        <translation>?1: album name</translation>
    </message>
    <message>
        <source>?2:图片在相册中的序号</source>
        <translation>?2: the picture&apos;s number in its album</translation>
    </message>
    <message>
        <source>?3:相册在列表中的序号(格式为：1,2,3...)</source>
        <translation>?3: the album&apos;s position in the list (as 1, 2, 3...)</translation>
    </message>
    <message>
        <source>?4:未定义</source>
        <translation>?4: not used</translation>
    </message>
    <message>
        <source>?5:未定义</source>
        <translation>?5: not used</translation>
    </message>
    <message>
        <source>?6:选中的相册数</source>
        <translation>?6: number of albums selected</translation>
    </message>
    <message>
        <source>?7:总共的相册数(选中的+未选中的)</source>
        <translation>?7: total number of albums (selected and not selected)</translation>
    </message>
    <message>
        <source>?9:相册在列表中的序号(格式为：0001,0002,0003...)</source>
        <translation>?9: the album&apos;s position in the list (as 0001, 0002, 0003...)</translation>
    </message>
    <message>
        <source>文件名的前后缀还支持以下转义字符（问号为英文的问号，字母为小写）：</source>
        <translation>File name prefixes and suffixes also support these escape codes (ASCII question mark, lower-case letter):</translation>
    </message>
    <message>
        <source>?d:发布日期(北京时间，格式为：20240131)</source>
        <translation>?d: post date (Beijing time, as 20240131)</translation>
    </message>
    <message>
        <source>?t:发布时间(北京时间，格式为：235959)</source>
        <translation>?t: post time (Beijing time, as 235959)</translation>
    </message>
    <message>
        <source>?p:微博(帖子)的编号</source>
        <translation>?p: the post&apos;s ID</translation>
    </message>
    <message>
        <source>?i:图片的编号</source>
        <translation>?i: the picture&apos;s ID</translation>
    </message>
    <message>
        <source>?n:图片在它那条微博中的序号(1,2,3...)</source>
        <translation>?n: the picture&apos;s number within its post (1, 2, 3...)</translation>
    </message>
    <message>
        <source>?o:用户的编号(uid)</source>
        <translation>?o: the user&apos;s ID (uid)</translation>
    </message>
    <message>
        <source>网站没有给出的值转为空字符串；文件名重复时照常在后面加上(1)、(2)...</source>
        <translation>A value the site does not give becomes empty; duplicate file names still get (1), (2)... added.</translation>
    </message>
    <message>
        <source>例：文件名选“序号”，前缀为 ?d_?p_，第一张图片得到 20240131_4999999999999999_1.jpg</source>
        <translation>Example: with “Number” as the file name and the prefix ?d_?p_, the first picture is saved as 20240131_4999999999999999_1.jpg</translation>
    </message>
    <message>
        <source>例：文件名选“网址”，前缀为 ?d_?t_?n_，得到 20240131_235959_2_006abc.jpg</source>
        <translation>Example: with “URL” as the file name and the prefix ?d_?t_?n_, you get 20240131_235959_2_006abc.jpg</translation>
    </message>
    <message>
        <source>相册名的前后缀不支持这些转义字符</source>
        <translation>Album folder prefixes and suffixes do not support these escape codes.</translation>
    </message>
    <message>
        <source>开始日期不能晚于结束日期</source>
        <translation>The start date cannot be after the end date</translation>
    </message>
</context>
<context>
    <name>pictrove::SourceNames</name>
    <message>
        <source>QQ空间</source>
        <translation>Qzone</translation>
    </message>
    <message>
        <source>百度</source>
        <translation>Baidu</translation>
    </message>
    <message>
        <source>网易</source>
        <translation>NetEase</translation>
    </message>
    <message>
        <source>人人</source>
        <translation>Renren</translation>
    </message>
    <message>
        <source>新浪</source>
        <translation>Sina</translation>
    </message>
    <message>
        <source>又拍</source>
        <translation>Yupoo</translation>
    </message>
    <message>
        <source>淘宝/天猫/1688</source>
        <translation>Taobao/Tmall/1688</translation>
    </message>
    <message>
        <source>美空</source>
        <translation>Moko</translation>
    </message>
    <message>
        <source>宝宝树</source>
        <translation>Babytree</translation>
    </message>
    <message>
        <source>太平洋电脑</source>
        <translation>PConline</translation>
    </message>
    <message>
        <source>虎扑</source>
        <translation>Hupu</translation>
    </message>
    <message>
        <source>京东</source>
        <translation>JD</translation>
    </message>
    <message>
        <source>花瓣</source>
        <translation>Huaban</translation>
    </message>
</context>
<context>
    <name>pictrove::StartupConfig</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>pictrove::StoredTexts</name>
    <message>
        <source>Pictrove 主页与联系方式</source>
        <translation>Pictrove home page and contact</translation>
    </message>
</context>
<context>
    <name>pictrove::TransferLimitFields</name>
    <message>
        <source>传输限制</source>
        <translation>Transfer limits</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>单张图片上限(&amp;I)：</source>
        <translation>Largest p&amp;icture:</translation>
    </message>
    <message>
        <source>视频上限(&amp;E)：</source>
        <translation>Largest vid&amp;eo:</translation>
    </message>
    <message>
        <source>限速(&amp;S)：</source>
        <translation>&amp;Speed limit:</translation>
    </message>
    <message>
        <source>超过上限的文件下载失败，不会保存；限速是整个下载的速度，所有线程合计。</source>
        <translation>A file over its cap fails and is not kept; the speed limit is that of the whole download, all threads together.</translation>
    </message>
</context>
<context>
    <name>pictrove::WeiboLoginLabel</name>
    <message>
        <source>微博：</source>
        <translation>Weibo: </translation>
    </message>
    <message>
        <source>微博登录已失效：请重新登录</source>
        <translation>Weibo login expired: please log in again</translation>
    </message>
    <message>
        <source>微博：无法确认登录</source>
        <translation>Weibo: could not check the login</translation>
    </message>
    <message>
        <source>微博：未登录</source>
        <translation>Weibo: not logged in</translation>
    </message>
    <message>
        <source>微博：正在确认登录……</source>
        <translation>Weibo: checking the login…</translation>
    </message>
</context>
<context>
    <name>pictrove::WeiboQrLogin</name>
    <message>
        <source>：%1</source>
        <translation>: %1</translation>
    </message>
    <message>
        <source>登录成功：%1</source>
        <translation>Logged in: %1</translation>
    </message>
    <message>
        <source>二维码已过期，登录未完成</source>
        <translation>QR code expired; login not completed</translation>
    </message>
    <message>
        <source>微博拒绝了登录</source>
        <translation>Weibo refused the login</translation>
    </message>
    <message>
        <source>登录未完成：微博没有给出登录信息</source>
        <translation>Login not completed: Weibo sent no login details</translation>
    </message>
    <message>
        <source>登录已取消</source>
        <translation>Login cancelled</translation>
    </message>
    <message>
        <source>无法连接微博登录服务</source>
        <translation>Cannot reach the Weibo login service</translation>
    </message>
    <message>
        <source>微博登录服务的回答无法识别</source>
        <translation>Unrecognised answer from the Weibo login service</translation>
    </message>
    <message>
        <source>请用微博手机客户端扫描二维码</source>
        <translation>Scan the QR code with the Weibo mobile app</translation>
    </message>
    <message>
        <source>已扫描，请在手机上确认</source>
        <translation>Scanned: confirm on your phone</translation>
    </message>
    <message>
        <source>已确认，正在登录……</source>
        <translation>Confirmed, logging in…</translation>
    </message>
    <message>
        <source>二维码已过期，已换新的二维码</source>
        <translation>QR code expired; here is a new one</translation>
    </message>
    <message>
        <source>二维码已过期</source>
        <translation>QR code expired</translation>
    </message>
</context>
<context>
    <name>pictrove::WeiboSource</name>
    <message>
        <source>微博登录已失效：请重新登录 (%1)</source>
        <translation>Weibo login expired: please log in again (%1)</translation>
    </message>
    <message>
        <source>需要登录 (%1)</source>
        <translation>login needed (%1)</translation>
    </message>
    <message>
        <source>请求过于频繁 (%1)</source>
        <translation>asked too often (%1)</translation>
    </message>
    <message>
        <source>意外的回答 (%1)</source>
        <translation>unexpected answer (%1)</translation>
    </message>
    <message>
        <source>无权查看 (%1)</source>
        <translation>not permitted (%1)</translation>
    </message>
</context>
</TS>
