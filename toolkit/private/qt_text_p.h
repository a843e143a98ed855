#pragma once
// Private to the toolkit: the one crossing between program text (Windows-1251) and Qt.
#include <QString>
#include <string>
#include <string_view>

QString ToQt(std::string_view ansi);
std::string FromQt(const QString& text);
