#pragma once
// The pages of the web view, compiled into the program (src/web/assets).
#include <string_view>
#include <vector>

namespace zolt {

struct WebAsset {
  std::string_view path;  // "/map.js"
  std::string_view content;
};

const std::vector<WebAsset>& WebAssets();

}  // namespace zolt
