#pragma once
// The five range artifacts: kinds of 范围 that fix their cells once, when the
// artifact is created.
//   中心范围  the single cell (7, 7);
//   中部范围  the cells of board level 1;
//   全范围    the cells of board level 5;
//   角落范围  the four corners of the bounding box of the owner's board at that moment;
//   边缘范围  every point on the border of that box (some may be no board cell).
// A corner or edge artifact keeps the board size it was bought at when the
// board grows later.
#include <vector>

#include "skills/framework/Range.h"

namespace game::skill {

class 中心范围 : public 范围 {
    WK_SKILL(中心范围)

public:
    // The cell the centre artifact covers.
    static constexpr Vector2Int Centre{7, 7};
    void Init() override;
};

class 中部范围 : public 范围 {
    WK_SKILL(中部范围)

public:
    void Init() override;
};

class 全范围 : public 范围 {
    WK_SKILL(全范围)

public:
    void Init() override;
};

class 角落范围 : public 范围 {
    WK_SKILL(角落范围)

public:
    void Init() override;
    // The corners of the owner's current board: (min x, min y), (max x, min y), (min x, max y), (max x, max y).
    [[nodiscard]] std::vector<Vector2Int> GetList() const;
};

class 边缘范围 : public 范围 {
    WK_SKILL(边缘范围)

public:
    void Init() override;
    // The border of the owner's current board's bounding box without repeats: the rows min y and max y
    // column by column, then the columns min x and max x row by row.
    [[nodiscard]] std::vector<Vector2Int> GetList() const;
};

}  // namespace game::skill
