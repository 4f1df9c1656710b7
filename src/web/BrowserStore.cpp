#include "BrowserStore.h"

#include "core/text/Texts.h"

#include <cstdlib>
#include <emscripten.h>

namespace parzella::web {

namespace {

// The item's text as a new UTF-8 string the caller frees, or null when there is none.
EM_JS(char*, store_read, (const char* name), {
    let text = null;
    try {
        text = localStorage.getItem(UTF8ToString(name));
    } catch (e) {
        text = null;
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Writes the items named in order, all or none: on a refusal the ones already written get their old
// text back. Returns the index of the refused item, or -1.
EM_JS(int, store_write, (const char* const* names, const char* const* texts, int count), {
    const old = [];
    for (let i = 0; i < count; ++i) {
        const name = UTF8ToString(HEAPU32[(names >> 2) + i]);
        const text = texts ? UTF8ToString(HEAPU32[(texts >> 2) + i]) : null;
        try {
            old.push({name : name, text : localStorage.getItem(name)});
            if (text === null)
                localStorage.removeItem(name);
            else
                localStorage.setItem(name, text);
        } catch (e) {
            for (let k = old.length - 1; k >= 0; --k) {
                try {
                    if (old[k].text === null)
                        localStorage.removeItem(old[k].name);
                    else
                        localStorage.setItem(old[k].name, old[k].text);
                } catch (ignored) {
                }
            }
            return i;
        }
    }
    return -1;
});

// Waits until this tab holds the game's store lock. Browsers without locks (or a page not served
// from a secure address) go on at once.
EM_ASYNC_JS(void, store_lock, (), {
    if (!navigator.locks) return;
    await new Promise(acquired => {
        navigator.locks.request('parzella-store', () => new Promise(release => {
            Module.storeRelease = release;
            acquired();
        }));
    });
});

EM_JS(void, store_unlock, (), {
    if (Module.storeRelease) {
        const release = Module.storeRelease;
        Module.storeRelease = null;
        release();
    }
});

std::string itemName(const std::string& section, const std::string& key) {
    return section == "common" ? key : section + "/" + key;
}

} // namespace

std::optional<std::string> BrowserStore::readValue(const std::string& section, const std::string& key) {
    char* text = store_read(itemName(section, key).c_str());
    if (!text)
        return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

void BrowserStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    WriteStrings(section, {{key, value}});
}

void BrowserStore::WriteStrings(const std::string& section, const Values& values) {
    if (values.empty())
        return;
    std::vector<std::string> names;
    std::vector<const char*> namePtrs;
    std::vector<const char*> textPtrs;
    names.reserve(values.size());
    for (const auto& [key, text] : values) {
        names.push_back(itemName(section, key));
        namePtrs.push_back(names.back().c_str());
        textPtrs.push_back(text.c_str());
    }
    const int refused = store_write(namePtrs.data(), textPtrs.data(), static_cast<int>(values.size()));
    if (refused >= 0) {
        const auto& [key, text] = values[static_cast<std::size_t>(refused)];
        refuse(text::filled(text::get(text::Id::CannotWriteBrowser), {itemName(section, key), text}));
    }
}

void BrowserStore::DeleteValue(const std::string& section, const std::string& key) {
    const std::string name = itemName(section, key);
    const char* ptr = name.c_str();
    if (store_write(&ptr, nullptr, 1) >= 0)
        refuse(text::filled(text::get(text::Id::CannotDeleteBrowser), {name}));
}

void BrowserStore::beginUpdate() {
    if (depth_++ == 0)
        store_lock();
}

void BrowserStore::endUpdate() {
    if (--depth_ == 0)
        store_unlock();
}

} // namespace parzella::web
