#pragma once
// The machine registry, read from a hive file in the registry export text format. Read-only:
// nothing here ever writes or creates a key.
#include <map>
#include <memory>
#include <string>

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

class TRegistry {
public:
    TRegistry();
    ~TRegistry();

    RegistryRoot RootKey = RegistryRoot::CurrentUser;

    // Opens an existing key for reading; false when it (or the hive) is missing or unreadable.
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();
    bool ValueExists(const std::string& name) const;
    // A string or expandable string up to its first NUL, unexpanded; "" when the value is
    // missing; any other type raises ERegistryException "Invalid data type for '%s'".
    std::string ReadString(const std::string& name) const;

    // Where the hive file lives: ORVALEN_REGISTRY, else /etc/orvalen/registry.reg.
    static std::string HivePath();

    struct Value {
        std::string type; // "sz", "expand_sz", "dword", "binary", "hex(N)"
        std::string text; // for strings: Windows-1251 text up to the first NUL
    };
    using Key = std::map<std::string, Value>; // by lower-cased value name

private:
    std::unique_ptr<Key> current_;
};

// Parses hive text (UTF-8 or UTF-16 with BOM); keys by lower-cased full path.
std::map<std::string, TRegistry::Key> ParseRegistryHive(const std::string& bytes);
