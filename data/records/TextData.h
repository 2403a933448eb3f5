#pragma once
// Texts keyed by id (table "DesData") and text substitutions (table
// "TextTranData": every occurrence of `id` in a shown text becomes `string_name`).
#include "data/records/BaseData.h"

namespace game::data {

struct DesData : BaseData {};

struct TextTranData : BaseData {};

}  // namespace game::data
