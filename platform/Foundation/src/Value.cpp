/*
 * Implements a tagged value holding null, a bool, a number, a string, an array or a dictionary,
 * with typed accessors, deep equality and JSON-style text output. Accessors never fail on the
 * wrong kind: they answer false, 0, an empty string or a null pointer, the reference-returning
 * ones through function-local statics so the reference stays valid. description walks the variant
 * recursively, escaping strings and printing numbers in shortest form. dictionaryBySettingObject
 * leaves its receiver untouched and answers a new dictionary.
 */
#include <Foundation/Value.h>

#include <double-conversion/double-conversion.h>

#include <cstdio>

// A null pointer leaves the value holding nullptr, so an array alternative always points at an
// array, which operator== and append dereference unchecked.
Value::Value(std::shared_ptr<const NSArray> a) : storage_(nullptr) {
    if (a)
        storage_ = std::move(a);
}

Value::Value(std::shared_ptr<const NSDictionary> d) : storage_(nullptr) {
    if (d)
        storage_ = std::move(d);
}

bool Value::boolValue() const {
    const bool* b = std::get_if<bool>(&storage_);
    return b && *b;
}

double Value::numberValue() const {
    const double* d = std::get_if<double>(&storage_);
    return d ? *d : 0.0;
}

const std::string& Value::stringValue() const {
    static const std::string empty;
    const std::string* s = std::get_if<std::string>(&storage_);
    return s ? *s : empty;
}

const std::shared_ptr<const NSArray>& Value::arrayValue() const {
    static const std::shared_ptr<const NSArray> none;
    const auto* a = std::get_if<std::shared_ptr<const NSArray>>(&storage_);
    return a ? *a : none;
}

const std::shared_ptr<const NSDictionary>& Value::dictionaryValue() const {
    static const std::shared_ptr<const NSDictionary> none;
    const auto* d = std::get_if<std::shared_ptr<const NSDictionary>>(&storage_);
    return d ? *d : none;
}

// Kinds must match first. Arrays and dictionaries then compare their contents, not the pointers,
// so two separately built arrays [1,2] are equal.
bool operator==(const Value& a, const Value& b) {
    if (a.storage_.index() != b.storage_.index())
        return false;
    if (a.isArray()) {
        const auto& x = a.arrayValue()->items();
        const auto& y = b.arrayValue()->items();
        return x == y;
    }
    if (a.isDictionary())
        return a.dictionaryValue()->entries() == b.dictionaryValue()->entries();
    return a.storage_ == b.storage_;
}

namespace {

void appendQuoted(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double d) {
    char buf[64];
    double_conversion::StringBuilder builder(buf, sizeof buf);
    // Shortest ECMAScript form prints 1.0 as 1 and 0.1 as 0.1; NaN and infinities come out as NaN
    // and Infinity.
    double_conversion::DoubleToStringConverter::EcmaScriptConverter().ToShortest(d, &builder);
    out += builder.Finalize();
}

void append(std::string& out, const Value& v) {
    std::visit(
        [&out](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                appendNumber(out, x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                appendQuoted(out, x);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const NSArray>>) {
                out += '[';
                bool first = true;
                for (const Value& item : x->items()) {
                    if (!first)
                        out += ',';
                    first = false;
                    append(out, item);
                }
                out += ']';
            } else {
                out += '{';
                bool first = true;
                for (const auto& [key, item] : x->entries()) {
                    if (!first)
                        out += ',';
                    first = false;
                    // Keys get the same escaping as string values.
                    appendQuoted(out, key);
                    out += ':';
                    append(out, item);
                }
                out += '}';
            }
        },
        v.storage());
}

} // namespace

std::string Value::description() const {
    std::string out;
    append(out, *this);
    return out;
}

const Value* NSDictionary::objectForKey(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

std::shared_ptr<const NSDictionary> NSDictionary::dictionaryBySettingObject(std::string key,
                                                                            Value value) const {
    // The copy keeps existing holders of this dictionary from seeing the change; an existing key's
    // value is replaced.
    Entries copy = entries_;
    copy.insert_or_assign(std::move(key), std::move(value));
    return std::make_shared<const NSDictionary>(std::move(copy));
}
