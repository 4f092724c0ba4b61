#pragma once
#include "platform/web/TextStorage.h"

namespace platform::web {

// The page's window.localStorage. Writes are kept by the browser as soon as they return.
class LocalStorage : public TextStorage {
public:
    std::map<std::string, std::string> Entries(const std::string& prefix) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
};

}  // namespace platform::web
