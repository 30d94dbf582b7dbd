#pragma once
// A developer's scene for checking the ad code by hand: the two test screens (menu and selection;
// pause, game over, success and play) whose panels carry the sequencers of their locations, and
// the ad panel with one button per network and kind of ad.
namespace hc {

class Engine;

void BuildAdsTestScene(Engine& engine);

}  // namespace hc
