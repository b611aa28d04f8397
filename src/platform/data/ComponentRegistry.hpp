#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/NamedOperations.hpp"

namespace vl {

// What scene data may say about one kind of component: how to make it, its public fields,
// and the operations that buttons and other data-bound events may call by name.
class ComponentType {
public:
    using FieldReader = std::function<bool(Component&, const nlohmann::json&, LoadContext&)>;
    using Handler = std::function<void(Component&, const std::string& argument)>;

    ComponentType(std::string name, std::function<std::unique_ptr<Component>()> create,
                  std::function<bool(const Component&)> isInstance)
        : name_(std::move(name)), create_(std::move(create)), isInstance_(std::move(isInstance)) {}

    const std::string& Name() const { return name_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    bool IsInstance(const Component& c) const { return isInstance_(c); }
    const FieldReader* FindField(std::string_view name) const;
    const Handler* FindMethod(std::string_view name) const;
    const std::vector<std::string>& FieldNames() const { return fieldOrder_; }

    // A public field, read with its type's codec.
    template <class C, class V>
    ComponentType& Field(std::string name, V C::*member) {
        fieldOrder_.push_back(name);
        fields_[std::move(name)] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<C&>(c).*member, ctx);
        };
        return *this;
    }
    // A field with its own reader, for fields that are set through an operation.
    ComponentType& CustomField(std::string name, FieldReader reader) {
        fieldOrder_.push_back(name);
        fields_[std::move(name)] = std::move(reader);
        return *this;
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*fn)()) {
        methods_[std::move(name)] = [fn](Component& c, const std::string&) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*fn)(const std::string&)) {
        methods_[std::move(name)] = [fn](Component& c, const std::string& a) { (static_cast<C&>(c).*fn)(a); };
        return *this;
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*fn)(std::string)) {
        methods_[std::move(name)] = [fn](Component& c, const std::string& a) { (static_cast<C&>(c).*fn)(a); };
        return *this;
    }

private:
    std::string name_;
    std::function<std::unique_ptr<Component>()> create_;
    std::function<bool(const Component&)> isInstance_;
    std::map<std::string, FieldReader, std::less<>> fields_;
    std::vector<std::string> fieldOrder_;
    std::map<std::string, Handler, std::less<>> methods_;
};

// Every component type that scene data can name. Each type describes itself with a static
// `Describe(ComponentType&)` when it has public fields or callable operations.
class ComponentRegistry : public NamedOperations {
public:
    template <class T>
    ComponentType& Register(std::string name) {
        auto type = std::make_unique<ComponentType>(
            name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        ComponentType& ref = *type;
        types_[std::move(name)] = std::move(type);
        if constexpr (requires(ComponentType & t) { T::Describe(t); }) T::Describe(ref);
        return ref;
    }
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    bool Call(SceneObject& target, std::string_view component, std::string_view operation,
              const std::string& argument) const override;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

}  // namespace vl
