#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Expected.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/NamedOperations.hpp"
#include "platform/scene/Services.hpp"

namespace vl {

// What scene data may say about one kind of component: how to make it, its public fields,
// and the operations that buttons and other data-bound events may call by name.
// Fields and operations are plain functions, one per member type, each kept beside the member it
// reaches: hundreds of them, and a function object apiece would make the browser's download
// noticeably larger.
class ComponentType {
public:
    // Reads one field of a component from its data.
    class FieldReader {
    public:
        using Custom = bool (*)(Component&, const nlohmann::json&, LoadContext&);
        bool operator()(Component& c, const nlohmann::json& j, LoadContext& ctx) const {
            return read_(*this, c, j, ctx);
        }

    private:
        friend class ComponentType;
        using Read = bool (*)(const FieldReader&, Component&, const nlohmann::json&, LoadContext&);
        Read read_ = nullptr;
        Custom custom_ = nullptr;
        unsigned char member_[sizeof(int Component::*)] = {};
    };
    // Calls one operation of a component, with the argument the data gives.
    class Handler {
    public:
        void operator()(Component& c, const std::string& argument) const { call_(*this, c, argument); }

    private:
        friend class ComponentType;
        using Call = void (*)(const Handler&, Component&, const std::string&);
        Call call_ = nullptr;
        unsigned char method_[sizeof(void(Component::*)())] = {};
    };
    using Maker = std::unique_ptr<Component> (*)();
    using IsInstanceOf = bool (*)(const Component&);

    ComponentType(std::string name, Maker create, IsInstanceOf isInstance)
        : name_(std::move(name)), create_(create), isInstance_(isInstance) {}

    const std::string& Name() const { return name_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    bool IsInstance(const Component& c) const { return isInstance_(c); }
    const FieldReader* FindField(std::string_view name) const;
    const Handler* FindMethod(std::string_view name) const;
    const std::vector<std::string>& FieldNames() const { return fieldOrder_; }

    // A public field, read with its type's codec.
    template <class C, class V>
    ComponentType& Field(std::string name, V C::*member) {
        FieldReader reader;
        reader.read_ = [](const FieldReader& self, Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<C&>(c).*Unpack<V C::*>(self.member_), ctx);
        };
        Pack(reader.member_, member);
        return AddField(std::move(name), reader);
    }
    // A field with its own reader, for fields that are set through an operation.
    ComponentType& CustomField(std::string name, FieldReader::Custom custom) {
        FieldReader reader;
        reader.read_ = [](const FieldReader& self, Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return self.custom_(c, j, ctx);
        };
        reader.custom_ = custom;
        return AddField(std::move(name), reader);
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*fn)()) {
        return AddMethod<void (C::*)()>(std::move(name), fn,
                                        [](const Handler& self, Component& c, const std::string&) {
                                            (static_cast<C&>(c).*Unpack<void (C::*)()>(self.method_))();
                                        });
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*fn)(const std::string&)) {
        using Fn = void (C::*)(const std::string&);
        return AddMethod<Fn>(std::move(name), fn,
                             [](const Handler& self, Component& c, const std::string& a) {
                                 (static_cast<C&>(c).*Unpack<Fn>(self.method_))(a);
                             });
    }
    template <class C>
    ComponentType& Method(std::string name, void (C::*fn)(std::string)) {
        using Fn = void (C::*)(std::string);
        return AddMethod<Fn>(std::move(name), fn,
                             [](const Handler& self, Component& c, const std::string& a) {
                                 (static_cast<C&>(c).*Unpack<Fn>(self.method_))(a);
                             });
    }

private:
    // A member pointer kept as its bytes, and taken back as the type it was kept as.
    template <std::size_t N, class M>
    static void Pack(unsigned char (&bytes)[N], M member) {
        static_assert(sizeof(M) == N && std::is_trivially_copyable_v<M>);
        std::memcpy(bytes, &member, N);
    }
    template <class M, std::size_t N>
    static M Unpack(const unsigned char (&bytes)[N]) {
        static_assert(sizeof(M) == N);
        M member;
        std::memcpy(&member, bytes, N);
        return member;
    }
    ComponentType& AddField(std::string name, const FieldReader& reader) {
        fieldOrder_.push_back(name);
        fields_[std::move(name)] = reader;
        return *this;
    }
    template <class Fn>
    ComponentType& AddMethod(std::string name, Fn fn, Handler::Call call) {
        Handler handler;
        handler.call_ = call;
        Pack(handler.method_, fn);
        methods_[std::move(name)] = handler;
        return *this;
    }

    std::string name_;
    Maker create_;
    IsInstanceOf isInstance_;
    std::map<std::string, FieldReader, std::less<>> fields_;
    std::vector<std::string> fieldOrder_;
    std::map<std::string, Handler, std::less<>> methods_;
};

// Every component type that scene data can name. Each type describes itself with a static
// `Describe(ComponentType&)` when it has public fields or callable operations.
// What a whole-scene check found: faults stop the scene from loading, warnings are logged.
// Each is "file: place: reason".
struct SceneFindings {
    std::vector<std::string> faults;
    std::vector<std::string> warnings;
};
class Resources;
struct SceneDesc;
// A check of a scene as a whole, once every object of it has been read and found sound.
using SceneCheck = std::function<void(const SceneDesc&, Resources&, SceneFindings&)>;

// Where an object given by board cell (`"cell": [bx, by]`) stands, and the drawing order its
// own picture takes there; the game's board defines both.
struct CellPlacement {
    Vec3 position;
    int sortingOrder = 0;
};
using CellPlacer = std::function<Expected<CellPlacement>(int bx, int by)>;

class ComponentRegistry : public NamedOperations {
public:
    template <class T>
    ComponentType& Register(std::string name) {
        auto type = std::make_unique<ComponentType>(
            name, +[] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            +[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        ComponentType& ref = *type;
        types_[std::move(name)] = std::move(type);
        if constexpr (requires(ComponentType & t) { T::Describe(t); }) T::Describe(ref);
        return ref;
    }
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    bool Call(SceneObject& target, std::string_view component, std::string_view operation,
              const std::string& argument) const override;
    // Checks every scene read goes through (the game's own, of what makes a map playable).
    void AddSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }
    const std::vector<SceneCheck>& SceneChecks() const { return sceneChecks_; }
    void SetCellPlacer(CellPlacer placer) { cellPlacer_ = std::move(placer); }
    const CellPlacer& Placer() const { return cellPlacer_; }
    // A service of the game's own that one room fulfils for the rooms below it (found by them as
    // T); kept as long as the registry, which outlives every scene.
    template <class T, class Impl>
    void OfferService(std::unique_ptr<Impl> service) {
        T& offered = *service;
        keptServices_.push_back(std::shared_ptr<void>(std::move(service)));
        serviceOffers_.push_back([&offered](Services& services) { services.Offer<T>(offered); });
    }
    // Offers every service of the game's own to a scene's services.
    void OfferServicesTo(Services& services) const {
        for (const auto& offer : serviceOffers_)
            offer(services);
    }

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::vector<SceneCheck> sceneChecks_;
    CellPlacer cellPlacer_;
    std::vector<std::shared_ptr<void>> keptServices_;
    std::vector<std::function<void(Services&)>> serviceOffers_;
};

}  // namespace vl
