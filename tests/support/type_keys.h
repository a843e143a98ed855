#pragma once
// Types a text into a widget key by key, as the window system delivers it: a press and a release
// per letter, each key code the letter's upper-case code point.
#include <QString>
#include <QTest>
#include <QWidget>

inline void TypeKeys(QWidget* to, const QString& text) {
    for (QChar ch : text)
        for (QTest::KeyAction a : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(a, to, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
}
