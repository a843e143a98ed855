#pragma once
// The machine registry, read from a hive file in the registry export text format. Read-only:
// nothing here ever writes or creates a key.
//
// A hive that is not there is an empty registry: every key is missing. A hive that is there is
// read whole and strictly, since a fault read past would name another key or value: a file that
// cannot be opened or read, that is no regular file (a named pipe is never waited on), that does
// not begin with an export's first line, or that holds a line which is neither blank, a comment,
// a key line nor a well-formed value line raises ERegistryException naming the file (and the
// line). Keys and values of any kind are read wherever they are; only those asked for matter.
#include <map>
#include <memory>
#include <string>

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

class TRegistry {
public:
    TRegistry();
    ~TRegistry();

    RegistryRoot RootKey = RegistryRoot::CurrentUser;

    // Opens an existing key for reading; false when it is missing or there is no hive file.
    // A hive that is there but cannot be read raises ERegistryException (see above).
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();
    bool ValueExists(const std::string& name) const;
    // A string or expandable string up to its first NUL, unexpanded; "" when the value is
    // missing; any other type raises ERegistryException "Invalid data type for '%s'". A string
    // that Windows-1251 cannot carry (or that is no UTF-8) raises ERegistryException naming the
    // file, the line and the character, rather than giving a text with "?" in its place.
    std::string ReadString(const std::string& name) const;

    // Where the hive file lives: ORVALEN_REGISTRY, else /etc/orvalen/registry.reg.
    static std::string HivePath();

    struct Value {
        std::string type;  // "sz", "expand_sz", "dword", "binary", "hex(N)"
        std::string text;  // for strings: Windows-1251 text up to the first NUL
        std::string fault; // for strings: why the text is not the value's own ("" when it is)
        int line = 0;      // where the value stands in the hive
    };
    using Key = std::map<std::string, Value>; // by lower-cased value name

private:
    std::unique_ptr<Key> current_;
    std::string hive_; // the file the key was read from, for messages
};

// Parses hive text (UTF-8 or UTF-16 with BOM); keys by lower-cased full path. Raises
// ERegistryException naming `hive` (the file's name, for messages) when the text is no export
// or a line is malformed.
std::map<std::string, TRegistry::Key> ParseRegistryHive(const std::string& bytes,
                                                        const std::string& hive);
