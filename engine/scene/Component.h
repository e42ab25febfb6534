#pragma once

#include "base/Ref.h"

#include <string>

namespace engine {

class Node;

// A named behaviour attached to one node: the node's per-frame update calls it with the frame's time step.
class Component : public Ref {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& getName() const { return name_; }
    // Null until attached, and again once detached.
    [[nodiscard]] Node* getOwner() const { return owner_; }
    virtual void update(float /*dt*/) {}

private:
    friend class Node;
    std::string name_;
    Node* owner_ = nullptr;
};

} // namespace engine
