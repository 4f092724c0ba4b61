#pragma once
#include <vector>
#include <nlohmann/json.hpp>
namespace game {
struct TransformItem { float posx=0, posy=0, posz=0; int rotx=0; };
struct ColumnCountsItem { int columnCount=0; std::vector<TransformItem> transform; };
struct Root { std::vector<ColumnCountsItem> columnCounts; };
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TransformItem, posx, posy, posz, rotx)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ColumnCountsItem, columnCount, transform)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Root, columnCounts)
}
