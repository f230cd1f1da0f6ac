#pragma once
// One description of a component type's author-set fields and parameterless methods drives loading,
// calls by name and debug views:
//
//   void Coin::Describe(Describer& d) {
//       d.Field("coinToAdd", coinToAdd).Field("Effect", Effect).Method("Collect", &Coin::Collect);
//   }
#include "engine/reflect/FieldType.h"

#include <functional>
#include <string_view>

namespace engine {

class Component;

class Describer {
public:
    virtual ~Describer() = default;

    template <class T> Describer& Field(const char* name, T& value) {
        VisitField(name, FieldRef{&value, &FieldTypeOf<T>()});
        return *this;
    }
    template <class C> Describer& Method(const char* name, void (C::*method)()) {
        if (WantsMethod(name))
            VisitMethod(name, [method](Component& c) { (static_cast<C&>(c).*method)(); });
        return *this;
    }

protected:
    virtual void VisitField(const char* /*name*/, FieldRef /*field*/) {}
    /// Lets a describer skip building the call for methods it does not look for.
    virtual bool WantsMethod(std::string_view /*name*/) const { return false; }
    virtual void VisitMethod(const char* /*name*/, std::function<void(Component&)> /*call*/) {}
};

/// Finds the method called `name` and calls it.
class MethodCaller : public Describer {
public:
    explicit MethodCaller(std::string_view name_) : name(name_) {}
    bool Call(Component& target) {
        if (!call) return false;
        call(target);
        return true;
    }

protected:
    bool WantsMethod(std::string_view n) const override { return !call && n == name; }
    void VisitMethod(const char*, std::function<void(Component&)> c) override { call = std::move(c); }

private:
    std::string_view name;
    std::function<void(Component&)> call;
};

/// Lists the names of fields and methods (debug views, error messages).
class NameLister : public Describer {
public:
    std::vector<std::string> fields, methods;

protected:
    void VisitField(const char* n, FieldRef) override { fields.emplace_back(n); }
    bool WantsMethod(std::string_view) const override { return true; }
    void VisitMethod(const char* n, std::function<void(Component&)>) override { methods.emplace_back(n); }
};

}  // namespace engine
