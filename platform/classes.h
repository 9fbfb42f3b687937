#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component belongs to its owner, which destroys it with itself (last
// created first).
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;

    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

protected:
    // Destroys the owned components now; a window calls it before it lets go
    // of its native window, which the toolkit may tear down with its children.
    void DestroyComponents();
    // Tells the owner that this component is made, or is going: a component
    // that its owner must know of calls them once it is whole and before it
    // lets go of what it holds.
    void Made();
    void Going();
    // What the owner hears of them; nothing unless overridden.
    virtual void ComponentMade(TComponent*) {}
    virtual void ComponentGoing(TComponent*) {}

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};
