#pragma once
// The window icons named by the layouts a test program carries. A program that links a form's
// library but lacks its icon shows the window without one and reports nothing, unlike a missing
// layout, picture or text, which stops the form.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<std::string> LayoutIcons() {
    static const QRegularExpression icon(QStringLiteral(R"((?:^|[;|])\s*icon\s*=\s*([^;|\s]+))"),
                                         QRegularExpression::MultilineOption);
    std::vector<std::string> icons;
    for (const QString& name : QDir(QStringLiteral(":/layouts")).entryList({"*.layout"})) {
        QFile f(":/layouts/" + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = icon.globalMatch(text); it.hasNext();)
            icons.push_back(it.next().captured(1).toStdString());
    }
    return icons;
}

// Every icon the carried layouts name is carried; the program's own icon, which its code sets,
// is one of them.
inline void ExpectWindowIconsCarried(const std::string& programIcon) {
    const std::vector<std::string> icons = LayoutIcons();
    EXPECT_THAT(icons, ::testing::Contains(programIcon));
    for (const std::string& icon : icons)
        EXPECT_TRUE(QFile::exists(QString::fromStdString(":/" + icon))) << icon;
}
