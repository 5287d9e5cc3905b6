<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>pictrove::CliHelp</name>
    <message>
        <source>Lists or downloads the photo albums of a Sina blog or Sina Weibo owner, with the engine and the settings of the desktop program pictrove.</source>
        <translation>列出或下载新浪博客或新浪微博相册主人的相册，使用桌面程序 pictrove 的下载引擎和设置。</translation>
    </message>
    <message>
        <source>print the owner&apos;s albums: number, name, picture count, remark (tab-separated)</source>
        <translation>打印相册主人的相册：序号、名称、图片数量、备注（以制表符分隔）</translation>
    </message>
    <message>
        <source>download the chosen albums, one folder per album under the save folder</source>
        <translation>下载选中的相册，在保存路径下每个相册一个文件夹</translation>
    </message>
    <message>
        <source>for each owner address given (and each one in --owners-file), one after another at the pace the service allows: list the owner again, then download, in every album the download archive holds something of for that owner, only what is new (as --skip-previous, also in the middle of an album); albums never downloaded are left alone. Prints a line per owner on stdout: the address, its exit status and what became of it. This is the command to put in cron or a systemd timer</source>
        <translation>对给出的每个相册主人网址（以及 --owners-file 中的每一个），按服务允许的速度逐个处理：重新获取该主人的相册列表，然后在下载存档中存有该主人图片的每个相册里只下载新的图片（判断方式同 --skip-previous，相册中间新增的也算）；从未下载过的相册不动。每个主人在标准输出上打印一行：网址、它的退出状态和处理结果。这就是放进 cron 或 systemd 定时器的命令</translation>
    </message>
    <message>
        <source>list the owner&apos;s albums and their pictures again (fetching no picture) and print, per album, a line &quot;# number, name, 已存档 archived/listed&quot;, then each picture the download archive does not hold as --failed-list writes it: address, a tab, the reason its last download failed or 未存档 when it was never tried. Exits 0 when nothing is missing, 8 when something is, 5 when an album could not be listed whole</source>
        <translation>重新获取相册主人的相册及其图片列表（不下载图片），每个相册打印一行“# 序号, 名称, 已存档 存档数/列出数”，然后按 --failed-list 的格式列出下载存档中没有的每张图片：网址、一个制表符、上次下载失败的原因，从未下载过的则为“未存档”。没有缺少时退出状态为 0，有缺少时为 8，有相册未能完整列出时为 5</translation>
    </message>
    <message>
        <source>log in to Weibo by scanning the code it draws in the terminal with the Weibo phone app, then confirming there; prints each state, ends once Weibo names the account (an expired code is renewed once); the login is saved in the cookie store of the data folder, where the desktop program finds it too</source>
        <translation>用微博手机客户端扫描在终端中画出的二维码并在手机上确认，以登录微博；打印每个状态，微博给出帐号名称后结束（二维码过期时会换新一次）；登录信息保存在数据文件夹的登录信息文件中，桌面程序也能使用</translation>
    </message>
    <message>
        <source>print the Weibo account of the saved login, or say that there is none or that it has run out</source>
        <translation>打印已保存的登录所用的微博帐号，或者说明没有保存的登录或登录已失效</translation>
    </message>
    <message>
        <source>forget the saved Weibo login</source>
        <translation>清除已保存的微博登录</translation>
    </message>
    <message>
        <source>update: also every owner address in FILE, one a line; blank lines and lines starting with # are left out. A line that is no address is reported and counted in the exit status; the other owners still run</source>
        <translation>update：另外处理 FILE 中的每个相册主人网址，每行一个；空行和以 # 开头的行忽略。不是网址的行会报告出来并计入退出状态；其他主人照常处理</translation>
    </message>
    <message>
        <source>folder of soft.dat, the extension settings and the cookie store (default: the current folder when it holds a soft.dat, else ~/.local/share/Pictrove, the desktop program&apos;s folder, whose logins are used)</source>
        <translation>soft.dat、扩展设置和登录信息文件所在的文件夹（默认：当前文件夹中有 soft.dat 时为当前文件夹，否则为桌面程序的文件夹 ~/.local/share/Pictrove，并使用其中的登录）</translation>
    </message>
    <message>
        <source>first import the cookies of a Netscape-format cookie file (a browser login)</source>
        <translation>先导入 Netscape 格式 cookie 文件中的 cookie（浏览器中的登录）</translation>
    </message>
    <message>
        <source>album numbers as list prints them: 3, 1,4, 2-5 or all (default: all)</source>
        <translation>相册序号，与 list 打印的一致：3、1,4、2-5 或 all（默认：all）</translation>
    </message>
    <message>
        <source>parallel transfers for this run, 1-15</source>
        <translation>本次运行的线程数（并行下载数），1-15</translation>
    </message>
    <message>
        <source>network time-out in seconds for this run, 10 or more</source>
        <translation>本次运行的网络超时秒数，不少于 10</translation>
    </message>
    <message>
        <source>skip pictures smaller than N KB in this run</source>
        <translation>本次运行跳过小于 N KB 的图片</translation>
    </message>
    <message>
        <source>skip pictures larger than N KB in this run (0: no limit)</source>
        <translation>本次运行跳过大于 N KB 的图片（0：不限）</translation>
    </message>
    <message>
        <source>correct each picture&apos;s extension to its real format</source>
        <translation>把每张图片的扩展名修正为其真实格式</translation>
    </message>
    <message>
        <source>stamp the pictures&apos; times so they sort in album order</source>
        <translation>设置图片的文件时间，使其按相册中的顺序排列</translation>
    </message>
    <message>
        <source>also write each picture&apos;s title into the album&apos;s title file</source>
        <translation>同时把每张图片的标题写入相册的标题文件</translation>
    </message>
    <message>
        <source>write a Thunder download list per album instead of downloading</source>
        <translation>不下载，而是为每个相册生成迅雷下载列表</translation>
    </message>
    <message>
        <source>save only the still of a live photo, not its moving part (name.mov beside name.jpg) in this run</source>
        <translation>本次运行只保存实况照片的静态图片，不保存其动态部分（name.jpg 旁边的 name.mov）</translation>
    </message>
    <message>
        <source>leave the posts&apos; videos out of this run</source>
        <translation>本次运行不下载微博中的视频</translation>
    </message>
    <message>
        <source>keep the files&apos; times as they arrived (or as --fix-order stamps them) instead of setting each file&apos;s modification time to its post&apos;s time, in this run</source>
        <translation>本次运行保留文件下载时的时间（或 --fix-order 设置的时间），不把每个文件的修改时间设为其微博的发布时间</translation>
    </message>
    <message>
        <source>download only pictures posted on or after this day (local time) in this run; pictures the service gives no post time are kept and counted</source>
        <translation>本次运行只下载在这一天（本地时间）及以后发布的图片；服务没有给出发布时间的图片照常下载，并计数</translation>
    </message>
    <message>
        <source>download only pictures posted on or before this day (local time) in this run. Either of --since and --until replaces the range kept in range.ini for this run; the end not given is open</source>
        <translation>本次运行只下载在这一天（本地时间）及以前发布的图片。--since 和 --until 中任一个都会在本次运行中取代 range.ini 中保存的日期范围；没有给出的一端不限</translation>
    </message>
    <message>
        <source>write the pictures that did not arrive to FILE, one per line: address, a tab, the reason (UTF-8), so a script can retry them</source>
        <translation>把没有下载成功的图片写入 FILE，每行一张：网址、一个制表符、原因（UTF-8），以便脚本重试</translation>
    </message>
    <message>
        <source>the language of the messages in this run: zh (Chinese) or en (English); without it, the locale&apos;s (LC_ALL, LC_MESSAGES, LANG): Chinese for zh_*, English otherwise</source>
        <translation>本次运行的消息语言：zh（中文）或 en（英文）；不指定时按区域设置（LC_ALL、LC_MESSAGES、LANG）：zh_* 为中文，其他为英文</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>显示此帮助</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>显示版本信息</translation>
    </message>
    <message>
        <source>Run-only options (--threads, --fix-format, ...) apply to one run and are never saved.</source>
        <translation>只用于本次运行的选项（--threads、--fix-format 等）只对这一次运行有效，不会保存。</translation>
    </message>
    <message>
        <source>Each saved file&apos;s modification time is its post&apos;s time when the service gives one (post.ini in the data folder, file_time_from_post=0 turns it off for good). With --fix-order too, the post times win in an album where every picture has one; otherwise the album keeps the made-up order.</source>
        <translation>服务给出发布时间时，每个保存的文件的修改时间就是其微博的发布时间（数据文件夹中的 post.ini，设 file_time_from_post=0 可长期关闭）。同时使用 --fix-order 时：相册里每张图片都有发布时间，就用发布时间；否则该相册仍按编排的顺序。</translation>
    </message>
    <message>
        <source>After a download a summary line on stderr counts the pictures saved, skipped (already there) and failed, those a stop or a full disk left untried, and the albums left incomplete (a list page still failed after three tries).</source>
        <translation>下载结束后，标准错误输出上的一行汇总会统计保存、跳过（已存在）和失败的图片数，因终止或磁盘空间不足而未下载的图片数，以及不完整的相册数（某个列表页重试三次后仍然失败）。</translation>
    </message>
    <message>
        <source>A date range (the desktop program&apos;s download settings keep it in range.ini in the data folder, for every download and update; --since and --until set it for one run) leaves out the pictures posted outside it: they are neither fetched nor counted as failures. Pictures without a post time are kept, and the summary says how many (N 张没有发布时间). Weibo lists newest first, so a listing stops at the first page posted wholly before the range; an album walked for a range gets no marker file.</source>
        <translation>发布日期范围（桌面程序的下载参数设置把它保存在数据文件夹的 range.ini 中，对每次下载和更新都有效；--since 和 --until 只为一次运行设置它）会排除在范围之外发布的图片：它们既不下载，也不算作失败。没有发布时间的图片照常下载，汇总中会给出张数（N 张没有发布时间）。微博按从新到旧列出，所以遇到第一个整页都早于该范围发布的页面时，列表即停止；按日期范围遍历的相册不会得到标记文件。</translation>
    </message>
    <message>
        <source>update ends with the worst of its owners&apos; exit statuses, worst first: 130, 2, 3, 4, 5, 1, 8, 0. An owner whose albums the download archive knows nothing of has nothing to update (status 1): download it once first. --no-archive cannot be used with update.</source>
        <translation>update 的退出状态取各主人的退出状态中最严重的一个，从重到轻依次为：130、2、3、4、5、1、8、0。下载存档中没有任何其相册记录的主人无可更新（状态 1）：请先下载一次。--no-archive 不能与 update 一起使用。</translation>
    </message>
    <message>
        <source>When the download archive knows the owner, list prints a fifth column, 已存档 N/M: N of the album&apos;s M pictures are archived; then, when not zero, · 缺文件 K: K of those files are gone from under the save folder (--save DIR, else the last save path used; with neither the files are not looked for), and · 失败 F: F pictures failed their last download.</source>
        <translation>下载存档中有该主人的记录时，list 会打印第五列“已存档 N/M”：相册的 M 张图片中有 N 张已存档；其后，不为零时还有“· 缺文件 K”：其中 K 个文件已不在保存路径下（--save DIR，否则为上次使用的保存路径；两者都没有时不检查文件），以及“· 失败 F”：F 张图片上次下载失败。</translation>
    </message>
    <message>
        <source>done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>no album listed or chosen</source>
        <translation>没有列出或选中任何相册</translation>
    </message>
    <message>
        <source>bad usage or not a web address</source>
        <translation>用法错误或不是网址</translation>
    </message>
    <message>
        <source>the save folder could not be created (logout: the cookie store could not be written)</source>
        <translation>无法创建保存路径（logout：无法写入登录信息文件）</translation>
    </message>
    <message>
        <source>the owner&apos;s albums need a login: log in with pictrove-cli login or the desktop program, or give a browser&apos;s cookies with --cookies FILE; or the saved Weibo login has run out (log in again with pictrove-cli login); login: the code expired twice or Weibo refused, with the reason; whoami: no saved login, or it has run out</source>
        <translation>该主人的相册需要登录后才能查看：请用 pictrove-cli login 或桌面程序登录，或用 --cookies FILE 提供浏览器的 cookie；或者已保存的微博登录已失效（用 pictrove-cli login 重新登录）；login：二维码两次过期或微博拒绝了登录，并给出原因；whoami：没有保存的登录，或登录已失效</translation>
    </message>
    <message>
        <source>login, whoami: the Weibo passport or Weibo gave no answer that can be used</source>
        <translation>login、whoami：微博通行证或微博没有给出可用的回答</translation>
    </message>
    <message>
        <source>missing: the service lists pictures the download archive does not hold</source>
        <translation>missing：服务列出了下载存档中没有的图片</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>被中断</translation>
    </message>
    <message>
        <source>Keep the owners of ~/owners.txt current every night: a systemd user service ~/.config/systemd/user/pictrove-update.service ...</source>
        <translation>每晚更新 ~/owners.txt 中的相册主人：一个 systemd 用户服务 ~/.config/systemd/user/pictrove-update.service……</translation>
    </message>
    <message>
        <source>... and its timer ~/.config/systemd/user/pictrove-update.timer, started with systemctl --user enable --now pictrove-update.timer:</source>
        <translation>……以及它的定时器 ~/.config/systemd/user/pictrove-update.timer，用 systemctl --user enable --now pictrove-update.timer 启动：</translation>
    </message>
    <message>
        <source>Or a crontab line (crontab -e):</source>
        <translation>或者在 crontab 中加一行（crontab -e）：</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Update options</source>
        <translation>更新选项</translation>
    </message>
    <message>
        <source>the largest file of any kind in this run, such as 500M or 2G; a larger one fails and is not kept (default, in limits.ini: 100M for pictures, 4G for videos and live photos&apos; moving parts)</source>
        <translation>本次运行中任何文件的最大大小，如 500M 或 2G；更大的文件下载失败、不保存（默认值保存在 limits.ini 中：图片 100M，视频和实况照片的动态部分 4G）</translation>
    </message>
    <message>
        <source>receive at most KB kilobytes a second in this run, all parallel transfers together (0: no limit)</source>
        <translation>本次运行每秒最多接收 KB 千字节，所有并行传输合计（0：不限）</translation>
    </message>
    <message>
        <source>also save the media of the posts a Weibo owner retweeted, in this run (the sidecar names their author and the retweeting post)</source>
        <translation>本次运行也保存微博主人转发的微博中的图片和视频（sidecar 记下原作者和转发的微博）</translation>
    </message>
    <message>
        <source>Weibo posts give more than pictures: a GIF is saved as .gif, a live photo as its still and its moving part side by side (name.jpg, name.mov), a video as .mp4. The desktop program&apos;s download settings (下载参数设置) turn moving parts and videos off for good (media.ini in the data folder); --no-live-motion and --no-videos do it for one run. The media of the posts an owner retweeted are left out unless those settings or --retweets ask for them.</source>
        <translation>微博中不只有图片：GIF 保存为 .gif，实况照片保存为并排的静态图片和动态部分（name.jpg、name.mov），视频保存为 .mp4。桌面程序的下载参数设置可以长期关闭动态部分和视频（数据文件夹中的 media.ini）；--no-live-motion 和 --no-videos 只在一次运行中关闭。主人转发的微博中的图片和视频不保存，除非下载参数设置或 --retweets 要求保存。</translation>
    </message>
    <message>
        <source>some pictures did not arrive, an album is incomplete, a post&apos;s media could not be read, or the disk is full</source>
        <translation>有图片没有下载成功、有相册不完整、有微博的内容无法识别，或磁盘空间不足</translation>
    </message>
    <message>
        <source>write pictrove.jsonl into each album folder in this run: one JSON line per saved file ({sidecar})</source>
        <translation>本次运行在每个相册文件夹里写 pictrove.jsonl：每个保存的文件一行 JSON（{sidecar}）</translation>
    </message>
    <message>
        <source>File names take the post&apos;s letter escapes in the rules&apos; prefix and suffix: {escapes}; a value the service does not give is empty, and the usual (1), (2) keeps names apart.</source>
        <translation>文件名规则的前缀和后缀可以使用微博的字母转义字符：{escapes}；服务没有给出的值为空，文件名重复时照常加上 (1)、(2) 区分。</translation>
    </message>
    <message>
        <source>post time</source>
        <translation>发布时间</translation>
    </message>
    <message>
        <source>?d post date (YYYYMMDD, China Standard Time)</source>
        <translation>?d 发布日期（YYYYMMDD，北京时间）</translation>
    </message>
    <message>
        <source>?t post time (HHMMSS, China Standard Time)</source>
        <translation>?t 发布时间（HHMMSS，北京时间）</translation>
    </message>
    <message>
        <source>post id</source>
        <translation>微博编号</translation>
    </message>
    <message>
        <source>?p post id</source>
        <translation>?p 微博编号</translation>
    </message>
    <message>
        <source>picture id</source>
        <translation>图片编号</translation>
    </message>
    <message>
        <source>?i picture id</source>
        <translation>?i 图片编号</translation>
    </message>
    <message>
        <source>?n the picture&apos;s number within its post</source>
        <translation>?n 图片在它那条微博中的序号</translation>
    </message>
    <message>
        <source>owner</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>?o the owner&apos;s id</source>
        <translation>?o 相册主人的用户编号</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>media kind</source>
        <translation>媒体类型</translation>
    </message>
    <message>
        <source>post text</source>
        <translation>微博正文</translation>
    </message>
    <message>
        <source>address</source>
        <translation>网址</translation>
    </message>
    <message>
        <source>album</source>
        <translation>相册</translation>
    </message>
    <message>
        <source>the retweeted post&apos;s author</source>
        <translation>被转发微博的作者</translation>
    </message>
    <message>
        <source>the retweeting post</source>
        <translation>转发它的微博</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>save folder (default: the last save path used, else ~/Pictures/Pictrove, or the data folder when it is the current folder; for update, the save folder the download archive recorded the owner&apos;s pictures in, and only for an owner it recorded none of, the default)</source>
        <translation>保存文件夹（默认：上次使用的保存路径，否则为 ~/Pictures/Pictrove；数据文件夹就是当前文件夹时为数据文件夹。update 默认保存到下载存档记录的该主人图片所在的保存文件夹，存档中没有记录时才用默认位置）</translation>
    </message>
    <message>
        <source>stop listing an album at the first picture of its last complete download (its marker file), so only the pictures added since are listed</source>
        <translation>列出相册时在上次完整下载的第一张图片处（相册标记文件）停止，只列出之后新增的图片</translation>
    </message>
    <message>
        <source>neither read nor write the download archive (archive.sqlite in the data folder) in this run: only the files already there count</source>
        <translation>本次运行既不读也不写下载存档（数据文件夹中的 archive.sqlite）：只按已有的文件跳过</translation>
    </message>
    <message>
        <source>fetch every listed picture again in this run, over the files already there. Without it a download continues where an earlier one stopped: a picture in the download archive (wherever its file is now) or whose whole file is already there under the name the rules give it is not fetched again (such a file is recorded in the archive without fetching it) and counts as 跳过 N 张（已下载）</source>
        <translation>本次运行重新下载列出的每一张图片，覆盖已有的文件。不加此项时，下载从上次停止处继续：下载存档中已有的图片（无论其文件现在在哪里），或按命名规则得到的文件名下已有完整文件的图片，不会再次下载（这样的文件不下载即记入存档），计为“跳过 N 张（已下载）”</translation>
    </message>
</context>
<context>
    <name>pictrove::CliOptions</name>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>%1 must be a date written YYYY-MM-DD</source>
        <translation>%1 必须是 YYYY-MM-DD 格式的日期</translation>
    </message>
    <message>
        <source>%1 must be a number from %2 to %3</source>
        <translation>%1 必须是 %2 到 %3 之间的数</translation>
    </message>
    <message>
        <source>--lang must be zh or en</source>
        <translation>--lang 必须是 zh 或 en</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>--since must not be after --until</source>
        <translation>--since 不能晚于 --until</translation>
    </message>
    <message>
        <source>--min-kb %1 is larger than --max-kb %2 (0: no limit)</source>
        <translation>--min-kb %1 大于 --max-kb %2（0：不限）</translation>
    </message>
    <message>
        <source>%1 takes no ADDRESS</source>
        <translation>%1 不接受 ADDRESS</translation>
    </message>
    <message>
        <source>update needs an OWNER address or --owners-file FILE</source>
        <translation>update 需要 OWNER 网址或 --owners-file FILE</translation>
    </message>
    <message>
        <source>update works from the download archive: --no-archive cannot be used with it</source>
        <translation>update 依据下载存档工作：不能与 --no-archive 一起使用</translation>
    </message>
    <message>
        <source>--owners-file is for update</source>
        <translation>--owners-file 只用于 update</translation>
    </message>
    <message>
        <source>a command is needed</source>
        <translation>需要一个命令</translation>
    </message>
    <message>
        <source>a command and one ADDRESS are needed</source>
        <translation>需要一个命令和一个 ADDRESS</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>未知命令 %1</translation>
    </message>
    <message>
        <source>%1 must be a size such as 500M or 2G (at least 1K)</source>
        <translation>%1 必须是大小，如 500M 或 2G（至少 1K）</translation>
    </message>
    <message>
        <source>update fetches only what is new: --refetch is for download</source>
        <translation>update 只下载新图片：--refetch 只用于 download</translation>
    </message>
</context>
<context>
    <name>pictrove::CommandHelp</name>
    <message>
        <source>%1:</source>
        <translation>%1：</translation>
    </message>
    <message>
        <source>usage: </source>
        <translation>用法：</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>Exit status: %1.</source>
        <translation>退出状态：%1。</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more.</source>
        <translation>运行“%1 --help”查看完整帮助。</translation>
    </message>
</context>
<context>
    <name>pictrove::DesktopArguments</name>
    <message>
        <source>--data-dir needs a value</source>
        <translation>--data-dir 需要一个值</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
</context>
<context>
    <name>pictrove::DesktopHelp</name>
    <message>
        <source>Starts the album downloader for Sina blog and Sina Weibo owners. With an ADDRESS, an owner&apos;s page (the menu entry passes a link dropped on it), the address box is filled and Get List runs as soon as the window is ready.</source>
        <translation>启动新浪博客和新浪微博相册下载器。给出 ADDRESS（相册主人的页面网址；菜单项会传入拖放到它上面的链接）时，会填入网址框，并在窗口就绪后立即执行“获取相册”。</translation>
    </message>
    <message>
        <source>folder of soft.dat, the extension settings, the logins (cookie store and login browser) and the thumbnail cache (default: the current folder when it holds a soft.dat, else ~/.local/share/Pictrove, which pictrove-cli uses too)</source>
        <translation>soft.dat、扩展设置、登录信息（登录信息文件和登录浏览器）以及预览图缓存所在的文件夹（默认：当前文件夹中有 soft.dat 时为当前文件夹，否则为 ~/.local/share/Pictrove，pictrove-cli 也使用它）</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>显示此帮助</translation>
    </message>
    <message>
        <source>show the version</source>
        <translation>显示版本信息</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Pictures go to ~/Pictures/Pictrove until a save path is chosen. Qt&apos;s own options (-platform, -style, ...) are understood as well.</source>
        <translation>选择保存路径之前，图片保存到 ~/Pictures/Pictrove。也支持 Qt 自身的选项（-platform、-style 等）。</translation>
    </message>
    <message>
        <source>pictrove-cli lists and downloads the same albums from a shell, with the same settings and logins.</source>
        <translation>pictrove-cli 可以在命令行中列出和下载同样的相册，使用相同的设置和登录。</translation>
    </message>
</context>
<context>
    <name>pictrove::OwnersFile</name>
    <message>
        <source>not a file</source>
        <translation>不是文件</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>大于 %1 MiB</translation>
    </message>
</context>
</TS>
