#include "platform/TextCollation.h"

#include <cstring>

namespace vorsetta {

int compareText(const std::string& a, const std::string& b) {
    // File names hold no NUL byte, so the C strings are the whole texts.
    const int order = std::strcoll(a.c_str(), b.c_str());
    if (order != 0)
        return order;
    return a.compare(b);
}

std::string collationKey(const std::string& text) {
    // strxfrm writes no NUL into the key, so a NUL parts it from the bytes that break ties
    // the way compareText does.
    std::string key(text.size() * 2 + 16, '\0');
    std::size_t length = std::strxfrm(key.data(), text.c_str(), key.size());
    if (length >= key.size()) {
        key.assign(length + 1, '\0');
        length = std::strxfrm(key.data(), text.c_str(), key.size());
    }
    key.resize(length);
    key += '\0';
    key += text;
    return key;
}

} // namespace vorsetta
