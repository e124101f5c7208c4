// Sees the top-level windows that live only inside one call (a progress
// window a command opens and closes before it returns): each caption as it
// is set, and each window as it goes away, while the window still stands.
#pragma once

#include <functional>
#include <memory>
#include <string>

class TopLevelWatch {
 public:
  enum class Event { kCaptioned, kClosing };
  explicit TopLevelWatch(std::function<void(Event, const std::string& caption)> onEvent);
  ~TopLevelWatch();
  TopLevelWatch(const TopLevelWatch&) = delete;
  TopLevelWatch& operator=(const TopLevelWatch&) = delete;

 private:
  class Filter;
  std::unique_ptr<Filter> m_pFilter;
};
