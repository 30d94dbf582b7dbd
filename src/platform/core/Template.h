#pragma once
// A named factory that builds an object tree; scenes keep templates in their fields.
#include <functional>
#include <memory>
#include <string>

namespace hc {

class Engine;
class GameObject;

class Template {
public:
    using BuildFunction = std::function<GameObject&(Engine&)>;
    Template(std::string name, BuildFunction build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& Name() const { return name_; }
    // Builds the tree and returns its root; call through Engine::Instantiate.
    GameObject& Build(Engine& engine) const { return build_(engine); }

private:
    std::string name_;
    BuildFunction build_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, Template::BuildFunction build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

}  // namespace hc
