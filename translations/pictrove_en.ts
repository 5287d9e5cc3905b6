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
    <name>pictrove::MenuCommands</name>
    <message>
        <source>无法保存语言设置：%1</source>
        <translation>Could not save the language setting: %1</translation>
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
    <name>pictrove::StartupConfig</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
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
</TS>
