#pragma once
// The navigation world of the running engine, or null when it has no navigation service.
namespace hc {

class NavWorld;

class NavServiceLookup {
  public:
    static NavWorld* CurrentWorld();
};

}  // namespace hc
