#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class Engine;
class GameObject;

// How the driver names an object: a name, or a path of names from any ancestor down,
// "ExchangePopup/CoinText", each step a child of the one before. Names repeat once widgets are
// named after the fields that reference them; a path tells them apart.
class ObjectPath {
  public:
    explicit ObjectPath(std::string_view text);

    const std::string& text() const { return text_; }
    bool isPath() const { return steps_.size() > 1; }
    // "A//B", "/A" and "A/" name nothing: a step is empty.
    bool wellFormed() const { return wellFormed_; }

    // Every live object the path names, active or not, oldest first.
    std::vector<GameObject*> FindAll(const Engine& engine) const;
    // The oldest of them, or null.
    GameObject* Find(const Engine& engine) const;
    // The oldest of them active in the hierarchy, or null.
    GameObject* FindActive(const Engine& engine) const;

  private:
    // Whether the object's ancestors, nearest first, carry the steps before the last.
    bool AncestorsMatch(const GameObject& object) const;

    std::string text_;
    std::vector<std::string> steps_;
    bool wellFormed_ = true;
};

}  // namespace longshot
