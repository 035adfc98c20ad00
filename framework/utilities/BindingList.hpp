#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/di/Context.hpp"
#include "engine/di/MemoryPool.hpp"

// How a binding finds or makes what it gives (see the container's binding forms).
enum class BindingForm {
    Hierarchy,
    OwnObject,
    New,
    NewWithInterfaces,
    Instance,
    Sibling,
    Children,
    Parents,
    Pool,
    Signal,
};

// One step of an installer: a binding, or a signal declaration.
struct BindingStep {
    // The bound class or the signal, as the code names it ("Quarnel::GameManager").
    std::string type;
    BindingForm form = BindingForm::Hierarchy;
    // Resolved only when first asked for. Every binding of our container that is not made at
    // start already behaves so; the flag keeps the intent visible.
    bool lazy = false;
    // Children: whether inactive children count.
    bool includeInactive = false;
    // Set: the binding serves only requesters of this kind, before the unconditional one.
    std::string requester;
    // Signal: declared with the optional-subscriber flag.
    bool optional = false;
    std::function<void(engine::Context&)> apply;

    // "TimeManager: hierarchy", "Damageable: parents, when requested by EnemyFeedback",
    // "signal CombatSignals::OpenInventory, optional".
    std::string Describe() const;
};

std::string BindingTypeName(const std::type_info& type);

// The ordered steps of an installer. An installer builds its list and applies it to its
// context, so what it binds can also be read back, step by step, in order.
class BindingList {
public:
    template <class T>
    BindingList& Hierarchy(bool lazy = false) {
        BindingStep& step = Add<T>(BindingForm::Hierarchy);
        step.lazy = lazy;
        step.apply = [](engine::Context& c) { c.Bind<T>().FromHierarchy(); };
        return *this;
    }

    // Inside a scene-object installer: the T on the installer's own object.
    template <class T>
    BindingList& OwnObject() {
        Add<T>(BindingForm::OwnObject).apply = [](engine::Context& c) {
            c.Bind<T>().FromOwnObject();
        };
        return *this;
    }

    template <class T>
    BindingList& New() {
        Add<T>(BindingForm::New).apply = [](engine::Context& c) { c.Bind<T>().FromNew(); };
        return *this;
    }

    // New, made by `factory(engine::Resolver&)` (constructor dependencies).
    template <class T, class F>
    BindingList& New(F factory) {
        Add<T>(BindingForm::New).apply = [factory](engine::Context& c) {
            c.Bind<T>().FromFactory(factory);
        };
        return *this;
    }

    // New, made at start and bound to each listed interface; InitializeStep and DisposeStep
    // have the context initialise and dispose it.
    template <class T, class... I>
    BindingList& NewWithInterfaces() {
        Add<T>(BindingForm::NewWithInterfaces).apply = [](engine::Context& c) {
            c.BindNewWithInterfaces<T, I...>();
        };
        return *this;
    }

    template <class T>
    BindingList& Instance(T* instance) {
        Add<T>(BindingForm::Instance).apply = [instance](engine::Context& c) {
            c.Bind<T>().FromInstance(instance);
        };
        return *this;
    }

    template <class T>
    BindingList& Sibling(bool lazy = false) {
        BindingStep& step = Add<T>(BindingForm::Sibling);
        step.lazy = lazy;
        step.apply = [](engine::Context& c) { c.Bind<T>().FromSibling(); };
        return *this;
    }

    template <class T>
    BindingList& Children(bool includeInactive, bool lazy = false) {
        BindingStep& step = Add<T>(BindingForm::Children);
        step.includeInactive = includeInactive;
        step.lazy = lazy;
        step.apply = [includeInactive](engine::Context& c) {
            c.Bind<T>().FromChildren(includeInactive);
        };
        return *this;
    }

    template <class T>
    BindingList& Parents() {
        Add<T>(BindingForm::Parents).apply = [](engine::Context& c) { c.Bind<T>().FromParents(); };
        return *this;
    }

    // Parents, for requesters that are an R only; for them it wins over T's other binding.
    template <class T, class R>
    BindingList& ParentsWhenRequestedBy() {
        BindingStep& step = Add<T>(BindingForm::Parents);
        step.requester = BindingTypeName(typeid(R));
        step.apply = [](engine::Context& c) {
            c.Bind<T>().FromParents().template WhenRequestedBy<R>();
        };
        return *this;
    }

    // A memory pool of T, its items made from the template.
    template <class T>
    BindingList& Pool(const engine::ObjectTemplate* objectTemplate) {
        Add<T>(BindingForm::Pool).apply = [objectTemplate](engine::Context& c) {
            if (!objectTemplate) {
                engine::Log::Error("No template for the pool of " + BindingTypeName(typeid(T)) +
                                   " in " + c.label() + "; it is not bound.");
                return;
            }
            c.BindPool<T>(*objectTemplate);
        };
        return *this;
    }

    template <class S>
    BindingList& Signal(bool optional) {
        BindingStep& step = Add<S>(BindingForm::Signal);
        step.optional = optional;
        step.apply = [optional](engine::Context& c) {
            c.DeclareSignal<S>().OptionalSubscriber(optional);
        };
        return *this;
    }

    // Every step, in order.
    void Apply(engine::Context& context) const;
    std::vector<std::string> Describe() const;
    const std::vector<BindingStep>& steps() const { return _steps; }

private:
    template <class T>
    BindingStep& Add(BindingForm form) {
        BindingStep& step = _steps.emplace_back();
        step.type = BindingTypeName(typeid(T));
        step.form = form;
        return step;
    }

    std::vector<BindingStep> _steps;
};
