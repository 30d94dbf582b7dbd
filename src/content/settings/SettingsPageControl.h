#pragma once
// What the settings pages do: switch pages, change one setting per button press (then save and
// apply), and capture the next key or pad press for a binding. A press that another action holds
// is refused with its name; pressing the same key again swaps the two.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hc {

class GameObject;
class UIText;
struct UserSettings;

class SettingsPageControl : public Component {
  public:
    std::vector<Ref<GameObject>> pages;  // general first
    Ref<UIText> status;

    void ShowPage(int index);
    int Page() const { return page_; }
    // Runs `change` on the settings in force, saves them, applies them and redraws the captions.
    void Change(const std::function<void(UserSettings&)>& change);
    // A caption that shows a setting; redrawn after every change.
    void Caption(UIText& text, std::function<std::string()> describe);
    void Refresh();

    void StartCapture(std::string action, bool pad);
    bool Capturing() const { return capturing_; }
    bool CapturingFor(const std::string& action, bool pad) const {
        return capturing_ && pad_ == pad && action_ == action;
    }
    void Update() override;
    void OnDisable() override;

  private:
    void EndCapture(const std::string& message);
    void Say(const std::string& message);

    struct ShownValue {
        Ref<UIText> text;
        std::function<std::string()> describe;
    };
    std::vector<ShownValue> captions_;
    int page_ = 0;
    bool capturing_ = false;
    bool pad_ = false;
    std::string action_;
    int offered_ = -1;  // the code refused as taken: pressed again, it swaps
};

}  // namespace hc
