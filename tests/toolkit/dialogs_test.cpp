// Message boxes: a long text is cut where every box passes, so the scripted dialogs record what
// the user reads; Qt's own texts are Russian.
#include "support/scripted_dialogs.h"
#include "toolkit/application.h"
#include "toolkit/dialogs.h"
#include "toolkit/encoding.h"
#include "toolkit/exceptions.h"
#include "toolkit/numbers.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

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
    QString text;
    QStringList buttons;
};

// Runs show() with the real Qt service; reads the box as soon as it is up, then answers it.
template <class Show> SeenBox ShowRealBox(Show show) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.text = box->text();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        box->close();
    });
    show();
    return seen;
}
} // namespace

TEST(RealMessageBox, CutsAnErrorButNotTheTakeReportAndLabelsTheirButtons) {
    const std::string error = "' is not a valid integer value";
    const SeenBox seen = ShowRealBox([&] { ShowMessage("'" + std::string(1000000, 'x') + error); });
    QString text = seen.text;
    // Zero-width spaces let the long run wrap; they show nothing.
    text.remove(QChar(0x200B));
    EXPECT_TRUE(text.startsWith(QStringLiteral("'xxxx")));
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    EXPECT_TRUE(text.endsWith(QString::fromStdString(error)));
    EXPECT_EQ(text.size(), qsizetype(MessageLineLimit));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});

    const SeenBox report = ShowRealBox([] {
        MessageBox(A("Отчёт") + "\r" + A("OK - взять детели,  Отмена - оставить детали"),
                   A("Орвика"), MessageButtons::OKCancel, MessageIcon::None, MessageLength::Whole);
    });
    EXPECT_EQ(report.text,
              QString::fromUtf8("Отчёт\nOK - взять детели,  Отмена - оставить детали"));
    EXPECT_EQ(report.buttons.size(), 2);
    EXPECT_TRUE(report.buttons.contains(QStringLiteral("OK")));
    EXPECT_TRUE(report.buttons.contains(QString::fromUtf8("Отмена")));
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
