// The host's in-memory registry, the Win32 registry calls over it, and its JSON form.
#include "win/HostRegistry.h"

#include "win/WinCrt.h"
#include "rx/TextConversion.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace
{
// Holds a registry tree in memory and serves the Win32 registry calls from it. Handles lead
// through a table to shared keys, and each key has its subkeys and values in maps by folded name.
// A typical call takes the one lock, turns the handle into a live key with Use, follows a path
// with Walk and then reads or changes the key. Loading builds a new tree aside before it replaces
// the old one, and saving goes through a temporary file. Deleted or replaced keys are marked, so
// handles still open on them get an error status.
constexpr ULONG_PTR kFirstHandle = 0x1000;
// Longest value name RegSetValueExW accepts, the terminator not counted.
constexpr std::size_t kMaxValueNameChars = 16383;
// A registry file larger than this is refused rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
constexpr LONG ERROR_CHILD_MUST_BE_VOLATILE = 1021;

// The data is kept as raw bytes, just as RegSetValueExW received them. Nothing there checks them
// against the type, so readers such as GetDword and CleanText test size and terminator themselves.
struct Value
{
    // The name as last written, with its own case; lookups go by the folded map key.
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// One node of the tree. It has no link to its parent. The parent's map and the open handles share
// it, so a key taken out of the tree stays in memory until its last handle is closed.
struct Key
{
    // Spelling given at creation, used for enumeration and saving; empty for a root.
    std::wstring name;
    // 0 for a root and one more than the parent for a subkey; Walk and KeyFromJson hold it to
    // kMaxDepth.
    int depth = 0;
    bool isVolatile = false;
    // Set when the key leaves the tree and not cleared again; Use then answers ERROR_KEY_DELETED.
    bool deleted = false;
    // Both maps are keyed by the case-folded name, which gives the enumeration order.
    std::map<std::wstring, std::shared_ptr<Key>> subkeys;
    // The default value sits under the empty name, which sorts first.
    std::map<std::wstring, Value> values;
};
using KeyPtr = std::shared_ptr<Key>;

// What an opened handle stands for. The access is the one asked for at opening, and Use tests it
// on later calls.
struct Handle
{
    KeyPtr key;
    REGSAM access = 0;
};

struct RootName
{
    ULONG_PTR handle;
    const char* name;
};
// The predefined roots, told from opened handles by their number. The names form the top level of
// the JSON form, written in the order of this table.
const RootName kRoots[] = {
    {0x80000000u, "HKEY_CLASSES_ROOT"},   {0x80000001u, "HKEY_CURRENT_USER"},
    {0x80000002u, "HKEY_LOCAL_MACHINE"},  {0x80000003u, "HKEY_USERS"},
    {0x80000005u, "HKEY_CURRENT_CONFIG"},
};

// The mutex guards the other members. It is not recursive, so code that holds it may call helpers
// such as Use and Walk, but none of the Reg functions, which lock it themselves.
struct Registry
{
    std::mutex mutex;
    std::map<ULONG_PTR, KeyPtr> roots;
    std::map<ULONG_PTR, Handle> handles;
    ULONG_PTR nextHandle = kFirstHandle;
};

// The one shared instance, made at the first call; the language guarantees that simultaneous first
// calls construct it once.
Registry& Reg()
{
    static Registry registry;
    return registry;
}

// Makes the map key for a name, so that two spellings that differ only in case meet in one entry.
std::wstring Fold(std::wstring_view name)
{
    std::wstring folded(name);
    for (auto& ch : folded)
        ch = cadhost::ToUpperChar(ch);
    return folded;
}

bool IsRoot(ULONG_PTR handle)
{
    for (const auto& root : kRoots)
    {
        if (root.handle == handle)
            return true;
    }
    return false;
}

KeyPtr NewRoot()
{
    return std::make_shared<Key>();
}

// The key behind a handle with the access it allows; null for an unknown handle. Caller holds the lock.
KeyPtr Resolve(Registry& reg, HKEY handle, REGSAM& access)
{
    const auto value = reinterpret_cast<ULONG_PTR>(handle);
    // Roots are made when first asked for, so a predefined handle works on an empty registry and
    // again after Reset. They carry full access, while an opened handle has the access recorded
    // for it.
    if (IsRoot(value))
    {
        access = KEY_ALL_ACCESS;
        auto& root = reg.roots[value];
        if (!root)
            root = NewRoot();
        return root;
    }
    const auto it = reg.handles.find(value);
    if (it == reg.handles.end())
        return nullptr;
    access = it->second.access;
    return it->second.key;
}

// The parts of a backslash-separated path; empty parts are skipped.
std::vector<std::wstring_view> SplitPath(std::wstring_view path)
{
    std::vector<std::wstring_view> parts;
    while (!path.empty())
    {
        const auto cut = path.find(L'\\');
        const auto part = path.substr(0, cut);
        if (!part.empty())
            parts.push_back(part);
        // Without this stop, cut + 1 would wrap to 0 after the last part and the loop would not
        // end.
        if (cut == std::wstring_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
    return parts;
}

HKEY NewHandle(Registry& reg, KeyPtr key, REGSAM access)
{
    const ULONG_PTR value = reg.nextHandle;
    // Numbers run 0x1000, 0x1004, 0x1008; closing a handle does not give its number back for use.
    reg.nextHandle += 4;
    reg.handles[value] = Handle{std::move(key), access};
    return reinterpret_cast<HKEY>(value);
}

// Marks the whole subtree, since a handle may be open on a key at any depth. The caller holds the
// lock.
void MarkDeleted(Key& key)
{
    key.deleted = true;
    for (auto& [name, sub] : key.subkeys)
        MarkDeleted(*sub);
}

// Walks (and with create, builds) the path below base. Answers a status; created tells whether a key was
// added. Caller holds the lock.
LONG Walk(const KeyPtr& base, std::wstring_view path, bool create, bool isVolatile, KeyPtr& result,
          bool* created = nullptr)
{
    // An empty path answers base itself. The result is set only on success.
    KeyPtr key = base;
    for (const auto part : SplitPath(path))
    {
        // Tested before the lookup, so an overlong part gives ERROR_INVALID_PARAMETER and not
        // ERROR_FILE_NOT_FOUND.
        if (part.size() > cadhost::HostRegistry::kMaxKeyNameChars)
            return ERROR_INVALID_PARAMETER;
        const std::wstring folded = Fold(part);
        const auto it = key->subkeys.find(folded);
        if (it != key->subkeys.end())
        {
            key = it->second;
            continue;
        }
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        // A key at depth kMaxDepth can have no subkeys.
        if (key->depth + 1 > cadhost::HostRegistry::kMaxDepth)
            return ERROR_INVALID_PARAMETER;
        // Saving skips a volatile key with its whole subtree, so a permanent key below it would be
        // lost.
        if (key->isVolatile && !isVolatile)
            return ERROR_CHILD_MUST_BE_VOLATILE;
        // For A\B\C below a root that has only A, A is found at depth 1, B and C are added at
        // depths 2 and 3, and created is set. Each added key gets the same volatility, those in
        // the middle of the path too.
        auto sub = std::make_shared<Key>();
        sub->name = std::wstring(part);
        sub->depth = key->depth + 1;
        sub->isVolatile = isVolatile;
        key->subkeys.emplace(folded, sub);
        key = sub;
        if (created)
            *created = true;
    }
    result = key;
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of `chars` characters (terminator included).
bool CopyName(const std::wstring& name, LPWSTR buffer, DWORD chars)
{
    // The terminator needs room as well: a name of 3 characters needs chars of at least 4. Nothing
    // is written when it does not fit.
    if (!buffer || name.size() + 1 > chars)
        return false;
    std::wmemcpy(buffer, name.c_str(), name.size() + 1);
    return true;
}

// The live key behind a handle that allows `needed`; a status otherwise. Caller holds the lock.
LONG Use(Registry& reg, HKEY handle, REGSAM needed, KeyPtr& key, REGSAM* allowed = nullptr)
{
    REGSAM access = 0;
    key = Resolve(reg, handle, access);
    if (!key)
        return ERROR_INVALID_HANDLE;
    // The handle still keeps the key in memory, but the key has left the tree, and a change made
    // to it would go nowhere.
    if (key->deleted)
        return ERROR_KEY_DELETED;
    // With needed 0 this passes for each handle. Calls that only walk a path ask for that, so
    // opening a subkey needs no right on the base.
    if ((access & needed) != needed)
        return ERROR_ACCESS_DENIED;
    if (allowed)
        *allowed = access;
    return ERROR_SUCCESS;
}

// Copies a value's type and data out with the platform's size rules.
LONG CopyValue(const Value& value, LPDWORD type, LPBYTE data, LPDWORD dataBytes)
{
    if (type)
        *type = value.type;
    const auto size = static_cast<DWORD>(value.data.size());
    // Callers have already refused data without dataBytes, so the size can be read here. With room
    // for 4 bytes and 12 stored, nothing is copied, dataBytes becomes 12 and the answer is
    // ERROR_MORE_DATA. A null data is no error: the caller just learns the size.
    if (data && *dataBytes < size)
    {
        *dataBytes = size;
        return ERROR_MORE_DATA;
    }
    // An empty vector may answer a null data(), which memcpy must not be given.
    if (data && size > 0)
        std::memcpy(data, value.data.data(), size);
    if (dataBytes)
        *dataBytes = size;
    return ERROR_SUCCESS;
}

// Keys have no class here, so a caller who asks gets an empty text and length 0. A buffer of size
// 0 is not written to.
void ClearClass(LPWSTR keyClass, LPDWORD classChars)
{
    if (keyClass && classChars && *classChars > 0)
        keyClass[0] = L'\0';
    if (classChars)
        *classChars = 0;
}

// --- JSON form ---------------------------------------------------------------------------------------------

using Json = nlohmann::ordered_json;

struct TypeName
{
    DWORD type;
    const char* name;
};
const TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},     {REG_SZ, "REG_SZ"},       {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"}, {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"},
};

Json TypeToJson(DWORD type)
{
    for (const auto& t : kTypeNames)
    {
        if (t.type == type)
            return t.name;
    }
    // A type outside the table is written as its number, which TypeFromJson reads back.
    return type;
}

bool TypeFromJson(const Json& json, DWORD& type)
{
    // The bound comes before the cast, which would silently cut larger numbers: 0x100000004 would
    // become 4.
    if (json.is_number_unsigned() && json.get<std::uint64_t>() <= 0xFFFFFFFFu)
    {
        type = static_cast<DWORD>(json.get<std::uint64_t>());
        return true;
    }
    if (!json.is_string())
        return false;
    for (const auto& t : kTypeNames)
    {
        if (json.get<std::string>() == t.name)
        {
            type = t.type;
            return true;
        }
    }
    return false;
}

// A wide text value in its clean form: whole wchar_t units, one terminator, at the end.
bool CleanText(const std::vector<BYTE>& data, std::wstring& text)
{
    // The characters a, b, 0 pass and give ab. Refused are a, 0, b, 0, a missing terminator, and a
    // length that is no multiple of wchar_t. ValueToJson writes refused text as hex, which keeps
    // the bytes exactly.
    if (data.size() < sizeof(wchar_t) || data.size() % sizeof(wchar_t) != 0)
        return false;
    text.resize(data.size() / sizeof(wchar_t));
    std::memcpy(text.data(), data.data(), data.size());
    if (text.back() != L'\0')
        return false;
    text.pop_back();
    return text.find(L'\0') == std::wstring::npos;
}

// Two lower-case digits for each byte, high half first: 0x3C gives 3c.
std::string ToHex(const std::vector<BYTE>& data)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(data.size() * 2);
    for (BYTE b : data)
    {
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

// The data counts only when the answer is true; after a bad digit it holds the bytes read so far.
bool FromHex(const std::string& hex, std::vector<BYTE>& data)
{
    if (hex.size() % 2 != 0)
        return false;
    const auto nibble = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    data.clear();
    data.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        const int hi = nibble(hex[i]);
        const int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // The digits 3 and c give 3 << 4 | 12, which is 0x3C.
        data.push_back(static_cast<BYTE>(hi << 4 | lo));
    }
    return true;
}

// The readable form under "data" is used when the bytes fit the type: a text in clean form, or a
// number of the exact size. The rest, such as a REG_DWORD of 3 bytes, goes out under "hex"
// together with its type.
Json ValueToJson(const Value& value)
{
    Json json;
    json["type"] = TypeToJson(value.type);
    std::wstring text;
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && CleanText(value.data, text))
    {
        json["data"] = WideToUtf8(text);
        return json;
    }
    if (value.type == REG_DWORD && value.data.size() == sizeof(std::uint32_t))
    {
        std::uint32_t number = 0;
        // Takes the bytes in the machine's own order, as ValueFromJson puts them back.
        std::memcpy(&number, value.data.data(), sizeof number);
        json["data"] = number;
        return json;
    }
    if (value.type == REG_QWORD && value.data.size() == sizeof(std::uint64_t))
    {
        std::uint64_t number = 0;
        std::memcpy(&number, value.data.data(), sizeof number);
        json["data"] = number;
        return json;
    }
    json["hex"] = ToHex(value.data);
    return json;
}

bool ValueFromJson(const Json& json, Value& value, std::string& error)
{
    // Presence is tested first because json is const, and [] on a const object must not be used
    // for a missing member.
    if (!json.is_object() || !json.contains("type") || !TypeFromJson(json["type"], value.type))
    {
        error = "a value has no valid type";
        return false;
    }
    // Hex is accepted for each type and looked at first, so "data" is ignored where both are
    // present.
    if (json.contains("hex"))
    {
        if (!json["hex"].is_string() || !FromHex(json["hex"].get<std::string>(), value.data))
        {
            error = "a value has bad hex data";
            return false;
        }
        return true;
    }
    if (!json.contains("data"))
    {
        error = "a value has no data";
        return false;
    }
    const Json& data = json["data"];
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && data.is_string())
    {
        std::wstring text = Utf8ToWide(data.get<std::string>());
        // The JSON text has no terminator, since CleanText took it off, so it goes back on here:
        // "ab" becomes 3 characters, 12 bytes where wchar_t has 4.
        text.push_back(L'\0');
        value.data.resize(text.size() * sizeof(wchar_t));
        std::memcpy(value.data.data(), text.data(), value.data.size());
        return true;
    }
    // A negative number, a fraction or a number above 32 bits falls through to the mismatch error
    // at the end.
    if (value.type == REG_DWORD && data.is_number_unsigned() && data.get<std::uint64_t>() <= 0xFFFFFFFFu)
    {
        const auto number = static_cast<std::uint32_t>(data.get<std::uint64_t>());
        value.data.resize(sizeof number);
        std::memcpy(value.data.data(), &number, sizeof number);
        return true;
    }
    if (value.type == REG_QWORD && data.is_number_unsigned())
    {
        const auto number = data.get<std::uint64_t>();
        value.data.resize(sizeof number);
        std::memcpy(value.data.data(), &number, sizeof number);
        return true;
    }
    error = "a value's data does not match its type";
    return false;
}

Json KeyToJson(const Key& key)
{
    Json json = Json::object();
    Json keys = Json::object();
    for (const auto& [folded, sub] : key.subkeys)
    {
        // The original spelling is written, not the folded form; the loader folds it again.
        if (!sub->isVolatile)
            keys[WideToUtf8(sub->name)] = KeyToJson(*sub);
    }
    Json values = Json::object();
    for (const auto& [folded, value] : key.values)
        values[WideToUtf8(value.name)] = ValueToJson(value);
    // Empty parts are left out, so a key without content becomes an empty object. ToJson relies on
    // this to drop empty roots, and KeyFromJson takes both members as optional.
    if (!keys.empty())
        json["keys"] = std::move(keys);
    if (!values.empty())
        json["values"] = std::move(values);
    return json;
}

// Fills key and goes down into its subkeys. After a failure key may be half filled; FromJson then
// discards the whole new tree.
bool KeyFromJson(const Json& json, Key& key, std::string& error)
{
    if (!json.is_object())
    {
        error = "a key is not an object";
        return false;
    }
    if (json.contains("keys"))
    {
        const Json& keys = json["keys"];
        if (!keys.is_object())
        {
            error = "\"keys\" is not an object";
            return false;
        }
        // Checked before going down, so the recursion is bounded by kMaxDepth whatever the file
        // holds.
        if (!keys.empty() && key.depth + 1 > cadhost::HostRegistry::kMaxDepth)
        {
            error = "keys nested too deep";
            return false;
        }
        for (const auto& [name, sub] : keys.items())
        {
            auto child = std::make_shared<Key>();
            child->name = Utf8ToWide(name);
            // Must be set before the recursive call, which counts its own subkeys on from it.
            child->depth = key.depth + 1;
            // No path could reach such names: SplitPath cuts at a backslash and skips empty parts.
            if (child->name.empty() || child->name.size() > cadhost::HostRegistry::kMaxKeyNameChars ||
                child->name.find(L'\\') != std::wstring::npos)
            {
                error = "bad key name \"" + name + "\"";
                return false;
            }
            if (!KeyFromJson(sub, *child, error))
                return false;
            // Names that differ only in case share one entry, and the later one in the file wins.
            key.subkeys[Fold(child->name)] = std::move(child);
        }
    }
    if (json.contains("values"))
    {
        const Json& values = json["values"];
        if (!values.is_object())
        {
            error = "\"values\" is not an object";
            return false;
        }
        for (const auto& [name, data] : values.items())
        {
            Value value;
            value.name = Utf8ToWide(name);
            if (!ValueFromJson(data, value, error))
            {
                // The message from ValueFromJson does not tell which value it is about, so the
                // name is added.
                error += " (\"" + name + "\")";
                return false;
            }
            key.values[Fold(value.name)] = std::move(value);
        }
    }
    return true;
}

// The pointer may be null when the caller wants no message.
void SetError(std::string* out, std::string text)
{
    if (out)
        *out = std::move(text);
}

// Takes no lock itself, because the public calls it uses each take the mutex. The path and the
// name are copied into strings since a view need not end in a terminator.
bool SetValue(HKEY root, std::wstring_view path, std::wstring_view name, DWORD type, const void* data,
              std::size_t bytes)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(root, std::wstring(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG status = RegSetValueExW(key, std::wstring(name).c_str(), 0, type,
                                       static_cast<const BYTE*>(data), static_cast<DWORD>(bytes));
    // Closed whether or not the value was set, so no handle stays behind in the table.
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// Answers a copy, so callers can decode it after the lock is released. The walk creates nothing: a
// missing key and a missing value both give nullopt.
std::optional<Value> GetValue(HKEY root, std::wstring_view path, std::wstring_view name)
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr base;
    KeyPtr key;
    if (Use(reg, root, 0, base) != ERROR_SUCCESS || Walk(base, path, false, false, key) != ERROR_SUCCESS)
        return std::nullopt;
    const auto it = key->values.find(Fold(name));
    if (it == key->values.end())
        return std::nullopt;
    return it->second;
}
} // namespace

// --- Win32 calls
// -----------------------------------------------------------------------------------------------

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    // Past this check, result is cleared before anything else is tried, so it is null after each
    // failure.
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr base;
    if (const LONG status = Use(reg, key, 0, base); status != ERROR_SUCCESS)
        return status;
    KeyPtr found;
    // A null or empty subKey opens the same key again under a new handle with its own access.
    if (const LONG status = Walk(base, subKey ? subKey : L"", false, false, found); status != ERROR_SUCCESS)
        return status;
    *result = NewHandle(reg, found, access);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD options, REGSAM access,
                     const SECURITY_ATTRIBUTES*, PHKEY result, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr base;
    REGSAM baseAccess = 0;
    if (const LONG status = Use(reg, key, 0, base, &baseAccess); status != ERROR_SUCCESS)
        return status;
    const std::wstring_view path = subKey ? subKey : L"";
    KeyPtr found;
    bool created = false;
    // Opening is tried first and adds nothing. Each failure leads on to the creating walk, which
    // gives the exact status, for example for a name that is too long. The lock is held across
    // both walks, so no other thread can add the key in between.
    if (Walk(base, path, false, false, found) != ERROR_SUCCESS)
    {
        // Only creating a key needs the right to create subkeys; opening an existing one does not.
        if ((baseAccess & KEY_CREATE_SUB_KEY) == 0)
            return ERROR_ACCESS_DENIED;
        if (const LONG status = Walk(base, path, true, (options & REG_OPTION_VOLATILE) != 0, found, &created);
            status != ERROR_SUCCESS)
            return status;
    }
    // Opened means that the whole path was there already; one added key is enough for created.
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(reg, found, access);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    const auto value = reinterpret_cast<ULONG_PTR>(key);
    // Roots are not in the handle table, so closing one changes nothing.
    if (IsRoot(value))
        return ERROR_SUCCESS;
    // Use is not asked here, so a handle to a deleted key can still be closed. Erasing it gives up
    // its share in the key, which may free the key.
    return reg.handles.erase(value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classChars, LPDWORD, LPDWORD subKeys,
                      LPDWORD maxSubKeyChars, LPDWORD maxClassChars, LPDWORD values,
                      LPDWORD maxValueNameChars, LPDWORD maxValueBytes, LPDWORD securityDescriptorBytes,
                      PFILETIME lastWriteTime)
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr found;
    if (const LONG status = Use(reg, key, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS)
        return status;
    ClearClass(keyClass, classChars);
    // Names are counted in characters without the terminator, so a caller sizing a buffer for the
    // enumeration adds one. Data is counted in bytes.
    std::size_t longestKey = 0;
    for (const auto& [folded, sub] : found->subkeys)
        longestKey = std::max(longestKey, sub->name.size());
    std::size_t longestName = 0;
    std::size_t longestData = 0;
    for (const auto& [folded, value] : found->values)
    {
        longestName = std::max(longestName, value.name.size());
        longestData = std::max(longestData, value.data.size());
    }
    const std::pair<LPDWORD, std::size_t> outputs[] = {
        {subKeys, found->subkeys.size()}, {maxSubKeyChars, longestKey},     {maxClassChars, 0},
        {values, found->values.size()},   {maxValueNameChars, longestName}, {maxValueBytes, longestData},
        {securityDescriptorBytes, 0},
    };
    // Each output may be null and is then skipped. A key with subkeys of 3 and 8 characters and no
    // values gives 2 for subKeys, 8 for maxSubKeyChars and 0 for the others.
    for (const auto& [out, number] : outputs)
    {
        if (out)
            *out = static_cast<DWORD>(number);
    }
    // Keys carry no time stamp, so the answer is the zero time.
    if (lastWriteTime)
        *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD, LPWSTR keyClass,
                   LPDWORD classChars, PFILETIME lastWriteTime)
{
    if (!name || !nameChars)
        return ERROR_INVALID_PARAMETER;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr found;
    if (const LONG status = Use(reg, key, KEY_ENUMERATE_SUB_KEYS, found); status != ERROR_SUCCESS)
        return status;
    // Callers count index up from 0 until they get this status.
    if (index >= found->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    // The index is a position in folded-name order, not a lasting number. Deleting entry 0 moves
    // entry 1 to its place, so a loop that deletes as it goes must stay at index 0.
    const auto& sub = std::next(found->subkeys.begin(), index)->second;
    if (!CopyName(sub->name, name, *nameChars))
        return ERROR_MORE_DATA;
    *nameChars = static_cast<DWORD>(sub->name.size());
    ClearClass(keyClass, classChars);
    if (lastWriteTime)
        *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameChars)
{
    // Here nameChars is a local copy, so the length written back is lost and the caller goes by
    // the terminator.
    return RegEnumKeyExW(key, index, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD, LPDWORD type, LPBYTE data,
                   LPDWORD dataBytes)
{
    // CopyValue reads the buffer size whenever data is given, so it must not be null then.
    if (!name || !nameChars || (data && !dataBytes))
        return ERROR_INVALID_PARAMETER;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr found;
    if (const LONG status = Use(reg, key, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS)
        return status;
    if (index >= found->values.size())
        return ERROR_NO_MORE_ITEMS;
    const Value& value = std::next(found->values.begin(), index)->second;
    // The name goes first: when it does not fit, type and data stay untouched.
    if (!CopyName(value.name, name, *nameChars))
        return ERROR_MORE_DATA;
    *nameChars = static_cast<DWORD>(value.name.size());
    // The name and its length are already written at this point, even if the data turns out not to
    // fit.
    return CopyValue(value, type, data, dataBytes);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataBytes)
{
    if (data && !dataBytes)
        return ERROR_INVALID_PARAMETER;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr found;
    if (const LONG status = Use(reg, key, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS)
        return status;
    // A null name means the default value, stored under the empty name.
    const auto it = found->values.find(Fold(name ? name : L""));
    if (it == found->values.end())
        return ERROR_FILE_NOT_FOUND;
    return CopyValue(it->second, type, data, dataBytes);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataBytes)
{
    if (!data && dataBytes > 0)
        return ERROR_INVALID_PARAMETER;
    const std::wstring valueName = name ? name : L"";
    if (valueName.size() > kMaxValueNameChars)
        return ERROR_INVALID_PARAMETER;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr found;
    if (const LONG status = Use(reg, key, KEY_SET_VALUE, found); status != ERROR_SUCCESS)
        return status;
    // Adds the value if it is missing; otherwise spelling, type and data are all replaced.
    Value& value = found->values[Fold(valueName)];
    value.name = valueName;
    value.type = type;
    // The bytes are copied, so the caller may reuse the buffer. Null with 0 bytes stores an empty
    // value.
    value.data.assign(data, data + dataBytes);
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name)
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr found;
    if (const LONG status = Use(reg, key, KEY_SET_VALUE, found); status != ERROR_SUCCESS)
        return status;
    // erase answers the number of entries removed, 0 or 1.
    return found->values.erase(Fold(name ? name : L"")) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    const auto parts = SplitPath(subKey ? subKey : L"");
    // A key is deleted by name through its parent, so an empty path has nothing to delete. This
    // also guarantees that subKey is not null when the view is made below.
    if (parts.empty())
        return ERROR_INVALID_PARAMETER;
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr base;
    if (const LONG status = Use(reg, key, 0, base); status != ERROR_SUCCESS)
        return status;
    // The parent is the path without its last part.
    const std::wstring_view path = subKey;
    const std::wstring_view last = parts.back();
    KeyPtr parent;
    if (const LONG status = Walk(base, path.substr(0, static_cast<std::size_t>(last.data() - path.data())),
                                 false, false, parent);
        status != ERROR_SUCCESS)
        return status;
    const auto it = parent->subkeys.find(Fold(last));
    if (it == parent->subkeys.end())
        return ERROR_FILE_NOT_FOUND;
    // Subkeys have to be deleted first, which is why marking this one key below is enough.
    if (!it->second->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    // Marked before the erase, which ends the iterator and may destroy the key.
    it->second->deleted = true;
    parent->subkeys.erase(it);
    return ERROR_SUCCESS;
}

// --- HostRegistry
// ----------------------------------------------------------------------------------------------

namespace cadhost
{
// Open handles stay in the table and answer ERROR_KEY_DELETED until they are closed. The roots
// come back empty at their next use.
void HostRegistry::Reset()
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    for (auto& [handle, root] : reg.roots)
        MarkDeleted(*root);
    reg.roots.clear();
}

std::string HostRegistry::ToJson()
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    Json json;
    json["format"] = "cadhost-registry";
    json["version"] = 1;
    Json roots = Json::object();
    for (const auto& root : kRoots)
    {
        const auto it = reg.roots.find(root.handle);
        // A root that has not been used since the last reset or load has no entry.
        if (it == reg.roots.end())
            continue;
        Json key = KeyToJson(*it->second);
        if (!key.empty())
            roots[root.name] = std::move(key);
    }
    json["keys"] = std::move(roots);
    // By default dump throws on text that is not valid UTF-8; the names and texts here come from
    // WideToUtf8, which replaces what it cannot encode.
    return json.dump(2);
}

bool HostRegistry::FromJson(std::string_view text, std::string* error)
{
    try
    {
        // The last argument turns off exceptions for syntax errors; bad text gives a discarded
        // value instead.
        const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_discarded() || !json.is_object())
        {
            SetError(error, "not a JSON object");
            return false;
        }
        // When "format" is there but is not a string, value throws, and the catch below turns that
        // into a message.
        if (json.value("format", std::string()) != "cadhost-registry" || !json.contains("version") ||
            !json["version"].is_number_integer() || json["version"].get<int>() != 1)
        {
            SetError(error, "not a registry file of version 1");
            return false;
        }
        // Built without the lock and apart from the live tree, so a refused file leaves the
        // registry as it was.
        std::map<ULONG_PTR, KeyPtr> roots;
        if (json.contains("keys"))
        {
            const Json& keys = json["keys"];
            if (!keys.is_object())
            {
                SetError(error, "\"keys\" is not an object");
                return false;
            }
            for (const auto& [name, content] : keys.items())
            {
                const RootName* root = nullptr;
                for (const auto& r : kRoots)
                {
                    // Root names must match exactly, unlike the names below them, which are
                    // folded.
                    if (name == r.name)
                        root = &r;
                }
                if (!root)
                {
                    SetError(error, "unknown root key \"" + name + "\"");
                    return false;
                }
                KeyPtr key = NewRoot();
                std::string message;
                if (!KeyFromJson(content, *key, message))
                {
                    SetError(error, message);
                    return false;
                }
                roots[root->handle] = std::move(key);
            }
        }
        Registry& reg = Reg();
        std::lock_guard lock(reg.mutex);
        // Handles opened before the load would otherwise go on writing to keys that are no longer
        // saved.
        for (auto& [handle, root] : reg.roots)
            MarkDeleted(*root);
        // This replaces and does not merge: a root that the file lacks loses its old content.
        reg.roots = std::move(roots);
        return true;
    }
    catch (const std::exception& e)
    {
        SetError(error, e.what());
        return false;
    }
}

bool HostRegistry::Load(const std::filesystem::path& file, std::string* error)
{
    std::error_code ec;
    // A missing file already fails here.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
    {
        SetError(error, file.string() + ": " + ec.message());
        return false;
    }
    if (size > kMaxFileBytes)
    {
        SetError(error, file.string() + ": file too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Catches a file whose size is known but which cannot be opened, for want of rights for
    // example.
    if (!in && !in.eof())
    {
        SetError(error, file.string() + ": cannot be read");
        return false;
    }
    // Kept in a local text so that the file name can be put in front, and because error may be
    // null.
    std::string message;
    if (!FromJson(content.str(), &message))
    {
        SetError(error, file.string() + ": " + message);
        return false;
    }
    return true;
}

bool HostRegistry::Save(const std::filesystem::path& file, std::string* error)
{
    std::error_code ec;
    // The status is not looked at: if the directory is missing, opening the temporary file fails
    // and is reported below.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file, registry.json.tmp for registry.json, lies in the same directory, so the
    // rename does not have to cross file systems.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson() << '\n';
        // Closing writes out what is still buffered, so a full disk shows in the test below; the
        // destructor would not report it.
        out.close();
        if (!out)
        {
            SetError(error, temporary.string() + ": cannot be written");
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The old file stays whole until this point, and on POSIX systems the rename replaces it in
    // one step.
    std::filesystem::rename(temporary, file, ec);
    if (ec)
    {
        // The message is taken before the clean-up, because remove overwrites ec.
        SetError(error, file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::filesystem::path HostRegistry::DefaultFile()
{
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base-directory rules ask.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::filesystem::path(config) / "cadhost" / "registry.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "cadhost" / "registry.json";
    // Neither variable gives a place; callers have to expect the empty path.
    return {};
}

bool HostRegistry::SetString(HKEY root, std::wstring_view path, std::wstring_view name,
                             std::wstring_view value)
{
    const std::wstring text(value);
    // The terminator is stored with the text: "ab" counts 3 characters, 12 bytes where wchar_t has
    // 4.
    return SetValue(root, path, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

bool HostRegistry::SetDword(HKEY root, std::wstring_view path, std::wstring_view name, DWORD value)
{
    return SetValue(root, path, name, REG_DWORD, &value, sizeof value);
}

std::optional<std::wstring> HostRegistry::GetString(HKEY root, std::wstring_view path, std::wstring_view name)
{
    const auto value = GetValue(root, path, name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ))
        return std::nullopt;
    // Stored text may lack a terminator or end in a partial character. Only whole characters are
    // taken, so 10 bytes give 2 where wchar_t has 4 bytes, and the text ends at its first zero.
    // REG_EXPAND_SZ comes back as stored, with its variables not expanded.
    std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value->data.data(), text.size() * sizeof(wchar_t));
    if (const auto end = text.find(L'\0'); end != std::wstring::npos)
        text.resize(end);
    return text;
}

std::optional<DWORD> HostRegistry::GetDword(HKEY root, std::wstring_view path, std::wstring_view name)
{
    const auto value = GetValue(root, path, name);
    // The size is tested as well as the type, because RegSetValueExW stores a REG_DWORD of any
    // length.
    if (!value || value->type != REG_DWORD || value->data.size() != sizeof(DWORD))
        return std::nullopt;
    DWORD number = 0;
    std::memcpy(&number, value->data.data(), sizeof number);
    return number;
}

bool HostRegistry::KeyExists(HKEY root, std::wstring_view path)
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    KeyPtr base;
    KeyPtr key;
    // A bad or deleted handle answers false, just as a missing key does.
    return Use(reg, root, 0, base) == ERROR_SUCCESS && Walk(base, path, false, false, key) == ERROR_SUCCESS;
}

std::size_t HostRegistry::OpenHandleCount()
{
    Registry& reg = Reg();
    std::lock_guard lock(reg.mutex);
    // Handles to deleted keys count until they are closed; roots do not count.
    return reg.handles.size();
}
} // namespace cadhost
