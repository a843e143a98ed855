#pragma once
// One error convention: every failure is an exception carrying the text the user sees.
#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message; // Windows-1251 text
};

class EConvertError : public Exception {
    using Exception::Exception;
};
class EOverflow : public Exception {
    using Exception::Exception;
};
class EInOutError : public Exception {
    using Exception::Exception;
};
// A file whose last save, written into the file itself, stopped before it ended.
class EUnfinishedSave : public EInOutError {
    using EInOutError::EInOutError;
};
class ERegistryException : public Exception {
    using Exception::Exception;
};
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};

// Fills the first "%s" of a message template.
std::string FormatMessage(const std::string& pattern, const std::string& arg);
