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
    <name>pictrove::DesktopNotifier</name>
    <message>
        <source>显示窗口</source>
        <translation>Show window</translation>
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
</TS>
