// SPDX-License-Identifier: GPL-3.0-or-later
// The source-type selector, moved by the owner address the user types or picks: it
// offers only the services a list can read, nothing else, and always shows the
// service the list runs as.

#include "UiTestSupport.h"

#include "sources/AddressClassifier.h"
#include "sources/Session.h"
#include "sources/SourceConfigService.h"
#include "support/PrintQt.h"
#include "ui/mainwindow/ControlAccess.h"
#include "ui/mainwindow/ControlIds.h"
#include "ui/mainwindow/DesktopEngineEvents.h"
#include "ui/mainwindow/HistoryComboBox.h"
#include "ui/mainwindow/MainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <thread>

namespace pictrove {

namespace {

const QString kUnsupported = QStringLiteral("该来源暂不支持：只能获取新浪博客和新浪微博的相册");

class MainWindowSourceTypeTest : public ::testing::Test {
protected:
    void SetUp() override { freshWindow(); }

    void freshWindow()
    {
        window = std::make_unique<MainWindow>(shell);
        window->fillSourceTypeEntries(builtInSourceTypeNames());
        window->selectSourceType(SourceType::Sina);
        // Whatever the last list left; classifying sets it back to Sina.
        window->session().sourceType = SourceType::Zol;
        setControlText(window->control(kControlStatus), QStringLiteral("old"));
    }

    QComboBox *sourceType() const { return qobject_cast<QComboBox *>(window->control(kControlSourceType)); }
    QComboBox *subType() const { return qobject_cast<QComboBox *>(window->control(kControlSubType)); }
    HistoryComboBox *owner() const { return qobject_cast<HistoryComboBox *>(window->control(kControlOwnerAddress)); }
    QString status() const { return controlText(window->control(kControlStatus)); }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < sourceType()->count(); ++i)
            texts.append(sourceType()->itemText(i).trimmed());
        return texts;
    }

    RecordingShell shell;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowSourceTypeTest, TheAddressSelectsOnlyWhatCanBeListed)
{
    const struct {
        const char *address;
        bool unsupported;     // the status line says the service cannot be read
        int expectedSubType;  // -1: the hidden sub-type selector was never filled
    } cases[] = {
        {"https://weibo.com/u/1234567890", false, -1},
        {"http://blog.sina.com.cn/u/1234567890", false, -1},
        {"https://item.taobao.com/item.htm?id=1", true, -1},
        {"https://detail.1688.com/offer/1.html", true, -1},
        // QQ cannot be listed; its sub-type is kept for its login page only.
        {"https://user.qzone.qq.com/10001", true, 0},
        {"http://t.qq.com/someone", true, 2},
        {"http://qun.qq.com/air/#1234", true, 1},
        {"https://www.instagram.com/someone/", true, -1},
        // A source claims it: listed, whatever else the address mentions.
        {"https://weibo.com/?from=qq.com", false, 0},
        // An unknown host: nothing to say.
        {"https://example.org/album", false, -1},
        // Not a web address: nothing moves.
        {"weibo.com/u/1", false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        freshWindow();
        const QString address = QString::fromUtf8(c.address);
        owner()->setEditText(address);

        window->classifyOwnerAddress();

        EXPECT_EQ(window->selectedSourceType(), SourceType::Sina);
        EXPECT_EQ(sourceType()->currentText(), QStringLiteral("新浪"));
        EXPECT_EQ(status(), c.unsupported ? kUnsupported : QStringLiteral("old"));
        EXPECT_EQ(subType()->currentIndex(), c.expectedSubType);
        EXPECT_TRUE(subType()->isHidden());
        // Whenever the address was classified, the list runs as the Sina type.
        const bool web = address.contains(u"http://") || address.contains(u"https://");
        EXPECT_EQ(window->session().sourceType.load(), web ? SourceType::Sina : SourceType::Zol);
    }
}

// Services the program cannot read are not offered at all, whatever names the
// configuration service sends.
TEST_F(MainWindowSourceTypeTest, OnlyWhatCanBeReadIsOffered)
{
    EXPECT_EQ(entries(), QStringList{QStringLiteral("新浪")});
    QStringList renamed = builtInSourceTypeNames();
    renamed.append(QStringLiteral("某个新来源"));
    window->fillSourceTypeEntries(renamed);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("新浪")});
    EXPECT_EQ(sourceType()->findText(QStringLiteral("更多来源（暂不支持）")), -1);
    Q_EMIT sourceType()->activated(0);  // as when the user picks it
    EXPECT_EQ(window->selectedSourceType(), SourceType::Sina);
    EXPECT_EQ(window->session().sourceType.load(), SourceType::Sina);
    EXPECT_TRUE(subType()->isHidden());
}

TEST_F(MainWindowSourceTypeTest, TypingOrPickingAnAddressClassifiesIt)
{
    QTest::keyClicks(owner()->lineEdit(), QStringLiteral("http://t.qq.com/a"));
    EXPECT_EQ(window->selectedSourceType(), SourceType::Sina);
    EXPECT_EQ(status(), kUnsupported);
    EXPECT_EQ(subType()->currentIndex(), int(QqSubType::WeiboAlbums));

    // Filled by the program: no classification.
    setControlText(window->control(kControlStatus), QStringLiteral("old"));
    owner()->setEditText(QStringLiteral("https://item.taobao.com/item.htm?id=1"));
    EXPECT_EQ(status(), QStringLiteral("old"));

    Q_EMIT owner()->entryChosen();
    EXPECT_EQ(status(), kUnsupported);
    EXPECT_EQ(window->selectedSourceType(), SourceType::Sina);
    EXPECT_TRUE(subType()->isHidden());
}

// A list shows in the selector the service it runs as, whatever the selector showed.
TEST_F(MainWindowSourceTypeTest, AListKeepsTheSelectorInStep)
{
    sourceType()->setCurrentIndex(-1);
    window->session().sourceType = SourceType::Sina;
    std::thread engine([&] { window->events().report(event::ListStarted{}); });
    engine.join();
    QApplication::processEvents();
    EXPECT_EQ(sourceType()->currentText(), QStringLiteral("新浪"));
    EXPECT_EQ(window->selectedSourceType(), SourceType::Sina);
}

}  // namespace

}  // namespace pictrove
