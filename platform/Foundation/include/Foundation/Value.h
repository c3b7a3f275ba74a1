#pragma once
// The values that cross between native code and JavaScript: null, booleans, numbers, strings,
// arrays and dictionaries with string keys.
//
// A Value is immutable and cheap to copy. Arrays and dictionaries are shared objects: a Value that
// holds one holds the very object it was given, never a copy, so identity survives the trip
// (a dictionary handed to the host is the dictionary the host keeps).

#include <Foundation/NSObject.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class NSArray;
class NSDictionary;

class Value {
public:
    using Storage =
        std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<const NSArray>,
                     std::shared_ptr<const NSDictionary>>;

    Value() : storage_(nullptr) {}
    Value(std::nullptr_t) : storage_(nullptr) {}
    Value(bool b) : storage_(b) {}
    Value(double d) : storage_(d) {}
    Value(int i) : storage_(static_cast<double>(i)) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(const char* s) : storage_(std::string(s)) {}
    Value(std::shared_ptr<const NSArray> a);
    Value(std::shared_ptr<const NSDictionary> d);

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(storage_); }
    bool isBool() const { return std::holds_alternative<bool>(storage_); }
    bool isNumber() const { return std::holds_alternative<double>(storage_); }
    bool isString() const { return std::holds_alternative<std::string>(storage_); }
    bool isArray() const {
        return std::holds_alternative<std::shared_ptr<const NSArray>>(storage_);
    }
    bool isDictionary() const {
        return std::holds_alternative<std::shared_ptr<const NSDictionary>>(storage_);
    }

    // Accessors answer a neutral value (false, 0, empty, none) when the kind differs.
    bool boolValue() const;
    double numberValue() const;
    const std::string& stringValue() const;
    const std::shared_ptr<const NSArray>& arrayValue() const;
    const std::shared_ptr<const NSDictionary>& dictionaryValue() const;

    const Storage& storage() const { return storage_; }

    // Deep equality: same kind and equal contents.
    friend bool operator==(const Value& a, const Value& b);

    // A compact JSON text, keys in sorted order; numbers in their shortest round-trip form.
    std::string description() const;

private:
    Storage storage_;
};

class NSArray final : public NSObject {
public:
    explicit NSArray(std::vector<Value> items = {}) : items_(std::move(items)) {}
    static std::shared_ptr<const NSArray> arrayWithItems(std::vector<Value> items) {
        return std::make_shared<const NSArray>(std::move(items));
    }

    std::size_t count() const { return items_.size(); }
    const Value& operator[](std::size_t i) const { return items_.at(i); }
    const std::vector<Value>& items() const { return items_; }

private:
    std::vector<Value> items_;
};

class NSDictionary final : public NSObject {
public:
    using Entries = std::map<std::string, Value, std::less<>>;

    explicit NSDictionary(Entries entries = {}) : entries_(std::move(entries)) {}
    // A new empty dictionary (a new object each time).
    static std::shared_ptr<const NSDictionary> dictionary() {
        return std::make_shared<const NSDictionary>();
    }
    static std::shared_ptr<const NSDictionary> dictionaryWithEntries(Entries entries) {
        return std::make_shared<const NSDictionary>(std::move(entries));
    }

    std::size_t count() const { return entries_.size(); }
    // The value under `key`, or none.
    const Value* objectForKey(std::string_view key) const;
    const Entries& entries() const { return entries_; }

    // A new dictionary: this one's entries with `key` set to `value`.
    std::shared_ptr<const NSDictionary> dictionaryBySettingObject(std::string key,
                                                                  Value value) const;

private:
    Entries entries_;
};
