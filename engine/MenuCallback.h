// What a menu option does when it is chosen: a binding to an operation of the game object
// that built the menu, called with the option's index. Bindings belong to whoever made them;
// a menu only calls them, so one binding can serve every option of a menu.
#pragma once

class MenuCallback {
public:
    virtual ~MenuCallback();

    // Calls the bound operation with the option's index.
    virtual void invoke(int optionIndex) = 0;

    // The same call.
    void operator()(int optionIndex) { invoke(optionIndex); }
};

// Binds a member operation `void Target::operation(int optionIndex)` of one object, e.g.
// `new BoundMenuCallback(this, &GeneralStore::buy)`. The object must outlive every menu that
// can still be clicked with the binding.
template <class Target>
class BoundMenuCallback final : public MenuCallback {
public:
    using Operation = void (Target::*)(int optionIndex);

    BoundMenuCallback(Target* target, Operation operation) : operation(operation), target(target) {}

    // Nothing is touched after the call: the operation may delete the menu, the object or this binding.
    void invoke(int optionIndex) override { (target->*operation)(optionIndex); }

private:
    Operation operation;
    Target* target;
};
