#pragma once
// The window icons named by the layouts a test program carries. A program that links a form's
// library but lacks its icon shows the window without one and reports nothing, unlike a missing
// layout, picture or text, which stops the form.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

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

inline bool Carried(const std::string& resource) {
    return QFile::exists(QString::fromStdString(":/" + resource));
}
