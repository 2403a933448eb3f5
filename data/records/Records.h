#pragma once
// Every table record class, and the list of them.
//
// WK_TABLE_RECORDS(X) calls X(Type) once per table record class; the table
// name in a file is the class name without namespace. TableName<T>() gives it.
#include <string_view>

#include "data/records/ArenaData.h"
#include "data/records/BaseData.h"
#include "data/records/BoardData.h"
#include "data/records/BulletData.h"
#include "data/records/CardTables.h"
#include "data/records/ChatData.h"
#include "data/records/IntervalData.h"
#include "data/records/MallData.h"
#include "data/records/RewardItemData.h"
#include "data/records/RoleData.h"
#include "data/records/RoleLevelData.h"
#include "data/records/RollTables.h"
#include "data/records/SkillData.h"
#include "data/records/StageData.h"
#include "data/records/TextData.h"

#define WK_TABLE_RECORDS(X) \
    X(RoleData)             \
    X(RoleLevelData)        \
    X(SkillData)            \
    X(TagData)              \
    X(BulletData)           \
    X(MapData)              \
    X(PosData)              \
    X(DirectionData)        \
    X(ShopData)             \
    X(RollData)             \
    X(CardRollData)         \
    X(CardLevelData)        \
    X(ListData)             \
    X(UpRandomData)         \
    X(SceneData)            \
    X(SceneLevelData)       \
    X(ChatData)             \
    X(MallData)             \
    X(DesData)              \
    X(TextTranData)         \
    X(IntervalData)         \
    X(ArenaData)            \
    X(Arena2Data)           \
    X(Arena3Data)

namespace game::data {

template <class T>
constexpr std::string_view TableName();

#define WK_TABLE_NAME(T)                   \
    template <>                            \
    constexpr std::string_view TableName<T>() { \
        return #T;                         \
    }
WK_TABLE_RECORDS(WK_TABLE_NAME)
#undef WK_TABLE_NAME

// Whether a table name belongs to one of the record classes.
constexpr bool IsTableName(std::string_view name) {
#define WK_TABLE_MATCH(T) \
    if (name == #T) return true;
    WK_TABLE_RECORDS(WK_TABLE_MATCH)
#undef WK_TABLE_MATCH
    return false;
}

}  // namespace game::data
