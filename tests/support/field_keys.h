#pragma once
// Keys as the window system delivers them, to the widget with the focus (a combo box for its
// field), and the clipboard as Windows-1251 text.
#include "toolkit/encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTest>

#include <string>

inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
inline void TypeText(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}
inline std::string Clipboard() {
    return Utf8ToAnsi(QGuiApplication::clipboard()->text().toStdString());
}
inline void SetClipboard(const std::string& ansi) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(AnsiToUtf8(ansi)));
}
