// Message boxes: a long text is cut where every box passes, so the scripted dialogs record what
// the user reads; Qt's own texts are Russian.
#include "support/scripted_dialogs.h"
#include "support/test_access.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/numbers.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {
const std::string kMark(1, MessageCutMark);

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// n characters that show where they were cut: "abcdefghij" repeated.
std::string Letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += char('a' + i % 10);
    return s;
}

// n lines "line 0" ... joined by `lineBreak`, with no break after the last.
std::string Numbered(size_t n, const std::string& lineBreak, size_t from = 0) {
    std::string out;
    for (size_t i = from; i < from + n; ++i)
        out += "line " + std::to_string(i) + (i + 1 < from + n ? lineBreak : "");
    return out;
}
} // namespace

TEST(MessageBoxText, TheMarkIsTheEllipsisOfWindows1251) {
    EXPECT_EQ(AnsiToUtf8(kMark), "…");
    EXPECT_EQ(A("…"), kMark);
}

TEST(MessageBoxText, CasesOfCutAndUncut) {
    const std::string error = "' is not a valid integer value";
    const std::string longLine = Letters(MessageLineLimit + 1);
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"short message unchanged", A("Нет такой детали"), A("Нет такой детали")},
        {"two lines with a lone CR unchanged", A("строка") + "\r " + A("вторая"),
         A("строка") + "\r " + A("вторая")},
        {"a line of exactly the line limit", Letters(MessageLineLimit), Letters(MessageLineLimit)},
        {"one character over the line limit", longLine,
         longLine.substr(0, MessageLineLimit - MessageLineTail - 1) + kMark +
             longLine.substr(longLine.size() - MessageLineTail)},
        {"a conversion error of 10 MB keeps its start and the platform text",
         "'" + std::string(10 * 1000 * 1000, 'x') + error,
         "'" + std::string(MessageLineLimit - MessageLineTail - 2, 'x') + kMark +
             std::string(MessageLineTail - error.size(), 'x') + error},
        {"every long line cut by itself, the breaks kept",
         longLine + "\r\n" + A("середина") + "\r" + longLine,
         longLine.substr(0, 299) + kMark + longLine.substr(301) + "\r\n" + A("середина") + "\r" +
             longLine.substr(0, 299) + kMark + longLine.substr(301)},
        {"exactly the line count limit", Numbered(MessageLineCountLimit, "\r"),
         Numbered(MessageLineCountLimit, "\r")},
        {"one line over the line count limit", Numbered(MessageLineCountLimit + 1, "\r"),
         Numbered(MessageLineCountLimit - MessageLineCountTail - 1, "\r") + "\r" + kMark + "\r" +
             Numbered(MessageLineCountTail, "\r",
                      MessageLineCountLimit + 1 - MessageLineCountTail)},
        {"a million lines with CR LF", Numbered(1000000, "\r\n") + "\r\n",
         Numbered(MessageLineCountLimit - MessageLineCountTail - 1, "\r\n") + "\r\n" + kMark +
             "\r\n" + Numbered(MessageLineCountTail, "\r\n", 1000000 - MessageLineCountTail) +
             "\r\n"},
        {"exactly the text limit", Repeat(Letters(299) + "\r", 10),
         Repeat(Letters(299) + "\r", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MessageBoxText(c.text), c.shown);
    }
}

TEST(MessageBoxText, ATextOverTheTextLimitKeepsItsStartAndItsEnd) {
    // Ten lines of 300 characters and their CR: 3010 characters, within the other limits.
    const std::string text = Repeat(Letters(300) + "\r", 10);
    const std::string shown = MessageBoxText(text);
    EXPECT_EQ(shown, text.substr(0, MessageTextLimit - MessageTextTail - 1) + kMark +
                         text.substr(text.size() - MessageTextTail));
    EXPECT_EQ(shown.size(), MessageTextLimit);
    // A CR LF at either cut stays whole: the start ends before the pair, the end begins after
    // it. Lines of 498 characters and CR LF put a pair at characters 1998-1999, where the start
    // would end; a last line of 499 characters puts one where the end would begin.
    const std::string crlf = Repeat(Letters(498) + "\r\n", 7) + Letters(499);
    const size_t headEnd = MessageTextLimit - MessageTextTail - 1;
    const size_t tailBegin = crlf.size() - MessageTextTail;
    ASSERT_EQ(crlf.substr(headEnd - 1, 2), "\r\n");
    ASSERT_EQ(crlf.substr(tailBegin - 1, 2), "\r\n");
    EXPECT_EQ(MessageBoxText(crlf),
              crlf.substr(0, headEnd - 1) + kMark + crlf.substr(tailBegin + 1));
}

TEST(MessageBoxText, EveryBoxButAQuestionPassesTheCut) {
    ScopedScriptedDialogs dialogs;
    const std::string longText = std::string(20 * 1024 * 1024, 'p');
    ShowMessage(longText);
    MessageBox(longText, "caption", MessageButtons::OK, MessageIcon::Warning);
    try {
        StrToInt(longText);
    } catch (const EConvertError& e) {
        Application->HandleException(e);
    }
    // A box that asks for its whole text shows all it asks about; any other, a question
    // included, is cut.
    const std::string report = Repeat(Letters(498) + "\r", 60);
    MessageBox(report, "caption", MessageButtons::OKCancel, MessageIcon::None,
               MessageLength::Whole);
    MessageBox(report, "caption", MessageButtons::OKCancel);
    ASSERT_EQ(dialogs->messages.size(), 5u);
    EXPECT_EQ(dialogs->messages[0].text, MessageBoxText(longText));
    EXPECT_EQ(dialogs->messages[1].text, MessageBoxText(longText));
    EXPECT_EQ(dialogs->messages[1].caption, "caption");
    EXPECT_EQ(dialogs->messages[2].text,
              MessageBoxText("'" + longText + "' is not a valid integer value"));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dialogs->messages[i].text.size(), MessageLineLimit);
    EXPECT_EQ(dialogs->messages[3].text, report);
    EXPECT_EQ(dialogs->messages[4].text, MessageBoxText(report));
    EXPECT_NE(dialogs->messages[4].text, report);
}

namespace {
struct SeenBox {
    QString text; // as shown, without the zero-width spaces that let long runs wrap
    QStringList buttons;
    QRect frame;                  // the box on the screen, frame included
    int width = 0;                // the box without its frame
    std::vector<QRect> buttonsAt; // on the screen
    bool scrolls = false;         // the text stands in a scrolling area
    bool wholeTextReachable = false;
    bool pageDownScrolls = false; // with the focus on the first button
    QString focused;              // the caption of the button that has the focus
    QString copied;               // what Ctrl+C put on the clipboard
    ModalResult answer = ModalResult::Cancel;
};

// Runs show() with the real Qt service; reads the box as soon as it is up, then answers it with
// a click on the button of that caption (none: closes the box).
template <class Show> SeenBox ShowRealBox(Show show, const QString& click = {}) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen, click] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto* text = box->findChild<QLabel*>(QStringLiteral("messageText"));
        auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("messageScroll"));
        if (!text || !scroll)
            return;
        seen.text = text->text();
        seen.text.remove(QChar(0x200B));
        seen.frame = box->frameGeometry();
        seen.width = box->width();
        seen.scrolls = scroll->verticalScrollBar()->maximum() > 0;
        // Scrolled to its end, the last line is in sight: the label holds the whole text.
        seen.wholeTextReachable = text->height() >= text->heightForWidth(text->width()) &&
                                  scroll->verticalScrollBar()->maximum() ==
                                      std::max(0, text->height() - scroll->viewport()->height());
        QPushButton* target = nullptr;
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            seen.buttons << b->text();
            seen.buttonsAt.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            if (b->text() == click)
                target = b;
        }
        if (auto* b = qobject_cast<QPushButton*>(box->focusWidget()))
            seen.focused = b->text();
        // Page Down and Ctrl+C on OK, where the box puts the focus.
        QPushButton* ok = box->findChildren<QPushButton*>().value(0, nullptr);
        QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
        seen.copied = QApplication::clipboard()->text();
        QTest::keyClick(ok, Qt::Key_PageDown);
        seen.pageDownScrolls = scroll->verticalScrollBar()->value() > 0;
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            box->close();
    });
    seen.answer = show();
    return seen;
}
} // namespace

TEST(RealMessageBox, CutsAnErrorButNotTheTakeReportAndLabelsTheirButtons) {
    const std::string error = "' is not a valid integer value";
    const SeenBox seen = ShowRealBox([&] {
        ShowMessage("'" + std::string(1000000, 'x') + error);
        return ModalResult::OK;
    });
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("'xxxx")));
    EXPECT_TRUE(seen.text.contains(QChar(0x2026)));
    EXPECT_TRUE(seen.text.endsWith(QString::fromStdString(error)));
    EXPECT_EQ(seen.text.size(), qsizetype(MessageLineLimit));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});

    const std::string report =
        A("Отчёт") + "\r" + A("OK - взять детели,  Отмена - оставить детали");
    for (const char* click : {"OK", "Отмена"}) {
        SCOPED_TRACE(click);
        const SeenBox answered = ShowRealBox(
            [&] {
                return MessageBox(report, A("Орвика"), MessageButtons::OKCancel, MessageIcon::None,
                                  MessageLength::Whole);
            },
            QString::fromUtf8(click));
        EXPECT_EQ(answered.text,
                  QString::fromUtf8("Отчёт\nOK - взять детели,  Отмена - оставить детали"));
        EXPECT_EQ(answered.buttons,
                  (QStringList{QStringLiteral("OK"), QString::fromUtf8("Отмена")}));
        EXPECT_EQ(answered.focused, QStringLiteral("OK")) << "Enter answers OK";
        EXPECT_EQ(answered.copied, answered.text);
        EXPECT_EQ(answered.answer,
                  std::string(click) == "OK" ? ModalResult::OK : ModalResult::Cancel);
    }
    // A box with OK alone answers OK however it is closed.
    EXPECT_EQ(ShowRealBox([] { return MessageBox("x", "", MessageButtons::OK); }).answer,
              ModalResult::OK);
}

namespace {
// A program text as a box shows it: in Qt's text, a line ending in LF.
QString Shown(const std::string& text) {
    QString shown = QString::fromStdString(AnsiToUtf8(text));
    shown.replace(QChar('\r'), QChar('\n'));
    return shown;
}

// A take report as the walk writes it: a rule, then groups of takes, each ending with its count.
std::string TakeReport(int groups, const std::string& name) {
    std::string report = std::string(33, '_') + "\r";
    for (int g = 1; g <= groups; ++g) {
        if (g > 1)
            report +=
                std::to_string(g) + ". " + A("Резисторы ") + name + " " + A("МЛТ-0,25") + " \r";
        report += A("Резисторы ") + name + " " + A("МЛТ-0,25 взято: 1;   ") + "[1 " + A("из") +
                  " 1]\r" + std::string(33, '_') + "\r";
    }
    return report + A("OK - взять детели,  Отмена - оставить детали");
}
} // namespace

// However long its text, a box stays within the screen's work area with its buttons in sight,
// and a text longer than fits scrolls inside it, whole.
TEST(RealMessageBox, StaysWithinTheScreenAndScrollsALongText) {
    struct Case {
        const char* what;
        std::string text;
        MessageButtons buttons;
        std::optional<bool> scrolls; // none: as the screen's size allows
    };
    const auto question = MessageButtons::OKCancel;
    // The longest error the cut leaves: 40 lines, 3000 characters.
    const std::string error = MessageBoxText(Repeat(Letters(600) + "\r", 100));
    const std::vector<Case> cases = {
        {"a short message", A("Нет такой детали"), MessageButtons::OK, false},
        {"an error at the limits of the cut", error, MessageButtons::OK, std::nullopt},
        {"a report of 5 groups", TakeReport(5, "10K"), question, false},
        {"a report of 24 groups", TakeReport(24, "10K"), question, true},
        {"a report of 256 groups", TakeReport(256, "10K"), question, true},
        {"one take of a part with a 20,000-character name", TakeReport(1, std::string(20000, 'n')),
         question, true},
        {"a name of 20,000 letters with no break but the box's", TakeReport(1, Letters(20000)),
         question, true},
        {"a report of long lines", TakeReport(30, Repeat(A("Резистор "), 30)), question, true},
    };
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{800, 600}}) {
        TestAccess::SetScreenSize(width, height);
        const QRect screen(0, 0, width, height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ": " + c.what);
            const SeenBox seen = ShowRealBox([&] {
                // The take report has no icon, as the walk shows it.
                return MessageBox(c.text, A("Орвика"), c.buttons,
                                  c.buttons == question ? MessageIcon::None : MessageIcon::Warning,
                                  MessageLength::Whole);
            });
            EXPECT_TRUE(screen.contains(seen.frame))
                << seen.frame.x() << "," << seen.frame.y() << " " << seen.frame.width() << "x"
                << seen.frame.height();
            ASSERT_EQ(seen.buttonsAt.size(), c.buttons == question ? 2u : 1u);
            for (const QRect& b : seen.buttonsAt)
                EXPECT_TRUE(seen.frame.contains(b) && screen.contains(b));
            EXPECT_EQ(seen.text, Shown(c.text)) << "every line of the text is kept";
            EXPECT_LE(seen.width, std::min(width / 2, 500)) << "its scroll bar included";
            if (c.scrolls) {
                EXPECT_EQ(seen.scrolls, *c.scrolls);
            }
            EXPECT_EQ(seen.pageDownScrolls, seen.scrolls);
            EXPECT_TRUE(seen.wholeTextReachable);
        }
    }
    TestAccess::SetScreenSize(0, 0);
}

// The box breaks a long run of letters with zero-width spaces so it wraps; whatever way the user
// copies the text, it is the text as shown, without them.
TEST(RealMessageBox, EveryCopyOfItsTextIsTheTextAsShown) {
    const std::string text = A("Слово ") + Letters(300) + "\r" + Letters(200);
    const QString shown = Shown(text);
    struct Copies {
        QString wholeByKey, selectedByKey, selectedByMenu, allByMenu;
        int lines = 0;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* label = box ? box->findChild<QLabel*>(QStringLiteral("messageText")) : nullptr;
        if (!label)
            return;
        auto* clipboard = QApplication::clipboard();
        // Ctrl+C on OK, where the focus is: the whole text.
        QTest::keyClick(box->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        seen.wholeByKey = clipboard->text();
        // The mouse drawn from the text's start into its third line, across the breaks.
        const int line = label->fontMetrics().lineSpacing();
        seen.lines = label->height() / line;
        const QPoint from(1, line / 2), to(label->width() / 2, 2 * line + line / 2);
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(label, to);
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, to);
        QTest::keyClick(box->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        seen.selectedByKey = clipboard->text();
        // The context menu, opened by a right click as the window system delivers it.
        auto choose = [&](const char* item) {
            QTest::mouseClick(box->windowHandle(), Qt::RightButton, Qt::NoModifier,
                              label->mapTo(box, to));
            QApplication::processEvents();
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions())
                if (a->text().section(QLatin1Char('\t'), 0, 0) ==
                    QCoreApplication::translate("QWidgetTextControl", item))
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                      menu->actionGeometry(a).center());
            QApplication::processEvents();
        };
        clipboard->clear();
        choose("&Copy");
        seen.selectedByMenu = clipboard->text();
        choose("Select All");
        choose("&Copy");
        seen.allByMenu = clipboard->text();
        box->close();
    });
    ShowMessage(text);
    ASSERT_GE(seen.lines, 6) << "the runs wrap";
    EXPECT_EQ(seen.wholeByKey, shown);
    EXPECT_EQ(seen.allByMenu, shown);
    for (const QString& part : {seen.selectedByKey, seen.selectedByMenu}) {
        EXPECT_GT(part.size(), 70) << "the selection crosses a break the box put in";
        EXPECT_TRUE(shown.startsWith(part)) << part.toStdString();
    }
}

// A box of one short word still shows its caption beside the title bar's icon and buttons.
TEST(RealMessageBox, IsWideEnoughForItsCaption) {
    for (const char* caption : {"Orvalen", "Справочник по электрорнным компонентаам"}) {
        SCOPED_TRACE(caption);
        const SeenBox seen = ShowRealBox([&] {
            return MessageBox("x", A(caption), MessageButtons::OK, MessageIcon::None,
                              MessageLength::Cut);
        });
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int titleBarButtons = 4 * 22; // the icon and three buttons of a 22-pixel bar
        EXPECT_GE(seen.frame.width(),
                  QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(caption)) +
                      titleBarButtons);
    }
}

// Qt's own dialogs and buttons in Russian (the Debian package qt6-translations-l10n).
TEST(QtTranslations, StandardDialogsAndButtonsAreRussian) {
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << file.toStdString()
                     << " is not installed (Debian package qt6-translations-l10n, installed by "
                        "scripts/deps.sh)";
    ASSERT_TRUE(Application->QtTranslationsLoaded());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QString::fromUtf8("Закрыть"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));

    QColorDialog colors;
    EXPECT_EQ(colors.windowTitle(), QString::fromUtf8("Выбор цвета"));
    QStringList labels;
    for (QLabel* l : colors.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("&Основные цвета")))
        << labels.join('|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("&Basic colors")));
    QStringList pushButtons;
    for (QPushButton* b : colors.findChildren<QPushButton*>())
        pushButtons << b->text();
    EXPECT_TRUE(pushButtons.contains(QString::fromUtf8("Отмена")))
        << pushButtons.join('|').toStdString();
}

// The platform's own error texts that the Parts quote stay as they are.
TEST(QtTranslations, PlatformErrorTextsStayAsQuoted) {
    try {
        StrToInt("12a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "'12a' is not a valid integer value");
    }
}
