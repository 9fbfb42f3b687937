/*
 * Links components into an ownership tree: construction appends a component to its owner's list,
 * and destruction first deletes its own children, then erases it from that list.
 */
#include "classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    const auto found =
        std::find_if(components_.begin(), components_.end(), [&](TComponent* c) { return c->Name == name; });
    return found == components_.end() ? nullptr : *found;
}

void TComponent::DestroyComponents()
{
    // Taking back() afresh each time holds no iterator that the unlinking would invalidate.
    while (!components_.empty())
        delete components_.back();  // the child's destructor unlinks itself
}

void TComponent::Made()
{
    if (owner_)
        owner_->ComponentMade(this);
}

void TComponent::Going()
{
    if (owner_)
        owner_->ComponentGoing(this);
}
