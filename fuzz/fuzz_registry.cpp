// The registry hive reader on arbitrary bytes: the parse either refuses them with
// ERegistryException only, and then so do the open of a hive file of the same bytes and the data
// folder lookup, with the same message; or it keeps its keys in their lookup form, and a TRegistry
// over that file finds every key and value the parse found, reading strings back exactly and
// refusing every other type, and every string marked as not the value's own, with
// ERegistryException only.
#include "common/data_path.h"
#include "fuzz/fuzz_support.h"
#include "toolkit/exceptions.h"
#include "toolkit/registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {
bool IsLower(const std::string& s) {
    for (char c : s)
        if (c >= 'A' && c <= 'Z')
            return false;
    return true;
}

bool KnownType(const std::string& t) {
    if (t == "sz" || t == "expand_sz" || t == "dword" || t == "binary")
        return true;
    return t.size() >= 5 && t.compare(0, 4, "hex(") == 0 && t.back() == ')';
}

const std::pair<const char*, RegistryRoot> kRoots[] = {
    {"hkey_classes_root", RegistryRoot::ClassesRoot},
    {"hkey_current_user", RegistryRoot::CurrentUser},
    {"hkey_local_machine", RegistryRoot::LocalMachine},
    {"hkey_users", RegistryRoot::Users},
    {"hkey_current_config", RegistryRoot::CurrentConfig},
};

// The root and the key below it for a parsed key path that TRegistry can name; false otherwise
// (another root, or a sub-key name that begins with a backslash, which the open trims).
bool Reachable(const std::string& path, RegistryRoot& root, std::string& sub) {
    for (const auto& [name, r] : kRoots) {
        const std::string n = name;
        if (path == n) {
            root = r;
            sub.clear();
            return true;
        }
        if (path.size() > n.size() + 1 && path.compare(0, n.size(), n) == 0 &&
            path[n.size()] == '\\' && path[n.size() + 1] != '\\') {
            root = r;
            sub = path.substr(n.size() + 1);
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("ORVALEN_REGISTRY", (ScratchFolder() + "/machine.reg").c_str(), 1);
    return 0;
}

// The message of the registry error that `run` raises, or "" when it raises none.
template <class Run> std::string RegistryError(Run run) {
    try {
        run();
    } catch (const ERegistryException& e) {
        Check(!e.Message.empty(), "a registry error without a message");
        return e.Message;
    }
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteWhole(TRegistry::HivePath(), bytes);
    std::map<std::string, TRegistry::Key> keys;
    const std::string refused =
        RegistryError([&] { keys = ParseRegistryHive(bytes, TRegistry::HivePath()); });
    if (!refused.empty()) {
        TRegistry reg;
        reg.RootKey = RegistryRoot::LocalMachine;
        Check(RegistryError([&] { reg.OpenKeyReadOnly("Software"); }) == refused,
              "the open of a refused hive does not give the parse's message");
        std::string dataPath;
        Check(RegistryError([&] { GetDataPath(dataPath); }) == refused,
              "the lookup in a refused hive does not give the parse's message");
        Check(dataPath.empty(), "a refused lookup changed the data folder");
        return 0;
    }
    for (const auto& [path, values] : keys) {
        Check(IsLower(path), "a key path is not lower-cased");
        Check(path.empty() || (path.front() != '\\' && path.back() != '\\'),
              "a key path keeps a backslash at an end");
        for (const auto& [name, value] : values) {
            Check(IsLower(name), "a value name is not lower-cased");
            Check(KnownType(value.type), "a value of an unknown type");
            const bool text = value.type == "sz" || value.type == "expand_sz";
            Check(text || (value.text.empty() && value.fault.empty()),
                  "a value that is no string carries text");
            Check(value.text.find('\0') == std::string::npos, "a string goes past its first NUL");
            Check(value.line >= 2, "a value stands before the export's first line");
        }
    }

    TRegistry reg;
    int opened = 0;
    for (const auto& [path, values] : keys) {
        RegistryRoot root;
        std::string sub;
        if (!Reachable(path, root, sub))
            continue;
        if (++opened > 16)
            break;
        reg.RootKey = root;
        Check(reg.OpenKeyReadOnly(sub), "a key of the hive does not open");
        int read = 0;
        for (const auto& [name, value] : values) {
            if (++read > 16)
                break;
            Check(reg.ValueExists(name), "a value of the hive does not exist");
            const bool text = value.type == "sz" || value.type == "expand_sz";
            std::string got;
            const std::string& asked = name; // a lambda may not capture a structured binding
            const std::string error = RegistryError([&] { got = reg.ReadString(asked); });
            if (text && value.fault.empty())
                Check(error.empty() && got == value.text, "a string reads back as another text");
            else
                Check(!error.empty(), "a value that is no string, or not its own, reads as one");
        }
        const std::string missing(1, '\x01');
        if (!values.count(missing))
            Check(!reg.ValueExists(missing) && reg.ReadString(missing).empty(),
                  "a missing value reads as text");
    }

    // The lookup both programs make, whatever the hive holds: a data folder ending in a
    // backslash, or none, or the registry's own error.
    std::string dataPath;
    if (RegistryError([&] { GetDataPath(dataPath); }).empty())
        Check(dataPath.empty() || dataPath.back() == '\\', "the data folder ends in no backslash");
    else
        Check(dataPath.empty(), "a refused lookup changed the data folder");
    reg.CloseKey();
    Check(reg.ReadString("path").empty() && !reg.ValueExists("path"), "a closed key has values");
    return 0;
}
