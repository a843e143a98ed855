#include "common/data_path.h"
#include "toolkit/registry.h"

#include <memory>

const char* const DataFolderKey = "Software\\Brellwick\\Tuvo\\";
const char* const DataFolderValue = "path";

void GetDataPath(std::string& dataPath) {
    auto registry = std::make_unique<TRegistry>();
    registry->RootKey = RegistryRoot::LocalMachine;
    // Read access is all the lookup needs.
    if (registry->OpenKeyReadOnly(DataFolderKey)) {
        std::string value = registry->ReadString(DataFolderValue);
        value += '\\';
        dataPath = std::move(value);
        registry->CloseKey();
    }
}
