#!/usr/bin/env python3
"""Checks the game's content tables and shipped arena boards without building the game.

    tools/check_json_refs.py [--assets DIR] [--source DIR] [--board-size 15x13] [--strict]

Reads every table file under DIR/Json and every arena board under DIR/pvp_data and reports, with the
file and the row, what the game would trip over: files that are not one JSON object whose last
property is an array of row objects, values that do not convert to the field's type, ids that
repeat within a table, and references that name no row (a role's level row, a card group's roles,
the next wave of a wave, the chests of an arena tier, ...), skill classes that the source does not
register, upgrade chains that cannot run, and skill parameters that name no role or tag. Unknown
keys are only warnings: the game ignores them.

Exit code 0 when no error was found (warnings allowed unless --strict), 1 otherwise.
"""
import argparse
import json
import os
import re
import sys
from collections import OrderedDict

# ------------------------------------------------------------------ field tables
# Field types: int, float, str, bool, vec (grid vector), trigger (ESkillTrigger), reward
# (RewardItemData), levelitem (RoleLevelItem), chat (ChatItemData), and maps written as
# "map:<key>:<value>" with key and value one of int, str.
BASE = OrderedDict([('id', 'str'), ('string_name', 'str'), ('string_des', 'str'), ('path_image', 'str')])


def fields(**kw):
    d = OrderedDict(BASE)
    d.update(kw)
    return d


MAP_IS = 'map:int:str'
MAP_II = 'map:int:int'
MAP_SI = 'map:str:int'
MAP_SS = 'map:str:str'

TABLES = {
    'RoleData': fields(string_bullet='str', int_health='int', int_sell='int', int_rare='int', int_att='int',
                       int_coin='int', int_cost='int', int_durability='int', string_levelUp='str',
                       string_artifact='str', skill='int', map_skill=MAP_IS, map_upgrade=MAP_SS, map_tag=MAP_SS,
                       int_scale='float', int_att1='int', int_coin1='int', int_health1='int'),
    'RoleLevelData': fields(map_level2='levelitem', map_level3='levelitem', map_level4='levelitem',
                            map_level5='levelitem'),
    'SkillData': fields(int_rare='int', string_type='str', tag_trigger='trigger', int_area='int', map_num=MAP_IS,
                        string_des2='str', link_num=MAP_IS, mix_num=MAP_IS),
    'TagData': fields(string_type='str', map_num=MAP_IS, skill_num=MAP_IS),
    'BulletData': fields(int_damage='int', float_speed='float', int_turnSpeed='int', string_color='str',
                         float_trail='float', float_size='float', help_num1='int'),
    'MapData': fields(hp='int', int_level='int', string_shop='str', price='int', string_produce='int',
                      string_field='int'),
    'PosData': fields(level='int', v_pos='vec'),
    'DirectionData': fields(level='int', v_pos='vec'),
    'ShopData': fields(map_rare=MAP_II),
    'RollData': fields(map_rare=MAP_II),
    'CardRollData': fields(int_num='int', map_rare=MAP_II, map_list=MAP_SI, string_up='str'),
    'CardLevelData': fields(map_level=MAP_II),
    'ListData': fields(help_num1='int', map_role=MAP_IS),
    'UpRandomData': fields(map_list=MAP_IS),
    'SceneData': fields(map_enemy=MAP_SS, map_num=MAP_SS, map_level=MAP_SS, map_att=MAP_SS, string_shop='str',
                        string_artifact='str', bool_boss='bool', string_next='str', help_num2='int'),
    'SceneLevelData': fields(string_scene='str', string_preview='str', string_next='str', chat_start='str',
                             chat_success='str', int_max='int', map_win='reward', map_chest1='reward',
                             map_chest2='reward'),
    'ChatData': fields(string_next='str', map_talk='chat', map_card=MAP_IS),
    'MallData': fields(int_limit='int', int_cd='int', map_cost=MAP_SI, map_reward='reward'),
    'DesData': fields(),
    'TextTranData': fields(),
    'IntervalData': fields(float_interval='float', float_end='float', float_change='float'),
    'ArenaData': fields(int_battle='int', int_star='int', int_star1='int', int_star2='int', int_star3='int',
                        int_level='int', string_chest='str', string_chest2='str'),
    'Arena2Data': fields(int_level='int', int_star4='int'),
    'Arena3Data': fields(int_level='int', int_battle='int'),
}
# Keys that the game ignores on purpose (notes for translators and maintainers).
NOTE_KEYS = {'TextTranData': {'string_en'}}

NESTED = {
    'reward': OrderedDict([('gold', 'int'), ('diamond', 'int'), ('cardRoll', 'str')]),
    'levelitem': OrderedDict([('type', 'str'), ('num', 'int')]),
    'chat': OrderedDict([('camp', 'str'), ('speaker', 'str'), ('content', 'str'), ('tip', 'str')]),
}

TRIGGERS = ['Count', 'CountStart', 'CountEnd', 'Upgrade', 'Show', 'Coin', 'Move', 'BattleStart', 'BattleEnd', 'Hit',
            'HitEnd', 'AttCount', 'AttCountEnd', 'AttStart', 'Att', 'AttEnd', 'Produce', 'DurabilityReduce', 'All',
            'PlayerDie', 'RoundStart']

# State object names of the game machine, the attack machine and the role machine: each needs a row of
# the interval table (a name shared by two machines has one row).
STATE_NAMES = ['None', 'Move', 'CountStart', 'Count', 'CountEnd', 'Upgrade', 'ProduceStart', 'Produce',
               'ProduceEnd', 'BattleStart', 'RoundStart', 'CommonAtt', 'RoundEnd', 'BattleEnd',
               'AttCountStart', 'AttCount', 'AttCountEnd', 'AttStart', 'Att', 'AttEnd',
               'Idle', 'Show', 'Attack', 'Hit', 'Death', 'GetIn', 'GetOut']

# Tag words with a fixed meaning in the game; any other tag word must be a TagData id.
FIXED_TAGS = {'building', 'environment', 'neutral', 'upgrade', 'vampire', 'blood slave', 'train', 'hero'}
# Skill parameters that name rows: (class, parameter, 0 for every one) -> what they name.
PARAM_RULES = {('羊群', 2): 'role id', ('更多宝箱', 0): 'role id', ('打折', 2): 'role name', ('寻宝', 3): 'role name',
               ('转职', 5): 'tag', ('教化', 2): 'tag', ('神圣之力', 2): 'tag', ('神罚', 2): 'tag',
               ('信徒标签', 3): 'tag',
               ('第一课', 2): 'tag', ('最后一课', 2): 'tag', ('指引2', 2): 'tag', ('奖学金', 3): 'tag', ('训练', 1): 'tag',
               ('训练', 2): 'tag', ('训练', 3): 'tag',
               ('狩猎2', 4): 'tag', ('围猎', 1): 'tag', ('围猎', 2): 'tag', ('围猎', 3): 'tag', ('圈养', 1): 'tag',
               ('圈养', 2): 'tag', ('治疗', 2): 'tag', ('三人行', 2): 'tag'}
# The vampires' parameters: the roles they convert into and the tags they look for.
PARAM_RULES.update({('吸血', 3): 'tag', ('吸血鬼转化', 2): 'role id', ('血奴转化', 2): 'tag', ('血瘟', 1): 'role id',
                    ('血瘟', 2): 'tag', ('血池', 2): 'tag', ('吸血成长', 2): 'tag', ('吸血成长', 3): 'tag',
                    ('血液操纵', 2): 'tag'})
LEVEL_STEP_TYPES = {'cost', 'battle', 'produce', 'unlock2', 'unlock3'}
# Projectile templates that the game builds ("Prefabs/Game/" + name).
BULLET_TEMPLATES = {'Bullet', 'Arrow', 'Stone'}
PVP_CAMPS = {0, 2, 3}


class Report:
    def __init__(self):
        self.errors = 0
        self.warnings = 0

    def error(self, where, msg):
        self.errors += 1
        print('error: %s: %s' % (where, msg))

    def warn(self, where, msg):
        self.warnings += 1
        print('warning: %s: %s' % (where, msg))


# ------------------------------------------------------------------ value conversion
INT_RE = re.compile(r'^[+-]?\d+$')


def conv(kind, value):
    """The value as the game reads it, or raise ValueError."""
    if kind == 'int':
        if isinstance(value, bool):
            raise ValueError('a boolean where an integer is wanted')
        if isinstance(value, int):
            if not -2 ** 31 <= value < 2 ** 31:
                raise ValueError('integer out of 32-bit range')
            return value
        if isinstance(value, float) and value.is_integer():
            return int(value)
        if isinstance(value, str) and INT_RE.match(value.strip()):
            return int(value)
        raise ValueError('%s is not an integer' % json.dumps(value, ensure_ascii=False))
    if kind == 'float':
        if isinstance(value, bool):
            raise ValueError('a boolean where a number is wanted')
        if isinstance(value, (int, float)):
            return float(value)
        if isinstance(value, str):
            try:
                return float(value)
            except ValueError:
                pass
        raise ValueError('%s is not a number' % json.dumps(value, ensure_ascii=False))
    if kind == 'str':
        if isinstance(value, bool) or value is None:
            raise ValueError('%s is not a text' % json.dumps(value))
        if isinstance(value, (int, float)):
            return str(value)
        if isinstance(value, str):
            return value
        raise ValueError('an %s where a text is wanted' % type(value).__name__)
    if kind == 'bool':
        if isinstance(value, bool):
            return value
        raise ValueError('%s is not true or false' % json.dumps(value, ensure_ascii=False))
    if kind == 'trigger':
        if isinstance(value, int) and not isinstance(value, bool) and 0 <= value < len(TRIGGERS):
            return TRIGGERS[value]
        if isinstance(value, str):
            for t in TRIGGERS:
                if t.lower() == value.lower():
                    return t
        raise ValueError('%s is no skill trigger' % json.dumps(value, ensure_ascii=False))
    if kind == 'vec':
        if not isinstance(value, dict):
            raise ValueError('a grid vector must be an object with "x" and "y"')
        return (conv('int', value.get('x', 0)), conv('int', value.get('y', 0)))
    if kind in NESTED:
        if not isinstance(value, dict):
            raise ValueError('an object is wanted')
        out = {}
        for k, v in value.items():
            f = match_key(NESTED[kind], k)
            if f:
                out[f] = conv(NESTED[kind][f], v)
        return out
    if kind.startswith('map:'):
        _, kk, vk = kind.split(':')
        if not isinstance(value, dict):
            raise ValueError('an object is wanted for a map')
        out = OrderedDict()
        for k, v in value.items():
            key = conv(kk, k)
            out[key] = conv(vk, v)
        return out
    raise AssertionError(kind)


def match_key(table_fields, key):
    if key in table_fields:
        return key
    for f in table_fields:
        if f.lower() == key.lower():
            return f
    return None


# ------------------------------------------------------------------ loading
class Table:
    def __init__(self, name):
        self.name = name
        self.rows = []  # (file, index, converted row)

    def ids(self):
        """Rows by id; like the game's lookups, the first row with an id wins."""
        out = {}
        for f, i, r in self.rows:
            if r.get('id') is not None and r['id'] not in out:
                out[r['id']] = (f, i, r)
        return out


def where(f, i, row=None):
    rid = row.get('id') if row else None
    return '%s: row %d%s' % (f, i, ' (%s)' % rid if rid is not None else '')


def load_tables(json_dir, rep):
    tables = {name: Table(name) for name in TABLES}
    files = []
    for base, _, names in os.walk(json_dir):
        for n in names:
            if n.endswith('.json') or n.endswith('.txt'):
                files.append(os.path.join(base, n))
    files.sort()
    if not files:
        rep.error(json_dir, 'no table files')
    for path in files:
        rel = os.path.relpath(path, os.path.dirname(json_dir))
        with open(path, encoding='utf-8') as fh:
            text = fh.read()
        if not text.strip():
            continue
        try:
            doc = json.loads(text, object_pairs_hook=OrderedDict)
        except ValueError as e:
            rep.error(rel, 'not valid JSON: %s' % e)
            continue
        if not isinstance(doc, dict) or not doc:
            rep.error(rel, 'the file must hold one JSON object with at least one property')
            continue
        name, rows = list(doc.items())[-1]
        if len(doc) > 1:
            rep.warn(rel, 'only the last property "%s" is read; the others are ignored' % name)
        if name not in TABLES:
            rep.warn(rel, 'table "%s" is not read by the game' % name)
            continue
        if not isinstance(rows, list):
            rep.error(rel, 'table "%s" must be an array of row objects' % name)
            continue
        schema = TABLES[name]
        for i, raw in enumerate(rows):
            if not isinstance(raw, dict):
                rep.error('%s: row %d' % (rel, i), 'a row must be an object')
                continue
            row = OrderedDict()
            for key, value in raw.items():
                f = match_key(schema, key)
                if f is None:
                    if key not in NOTE_KEYS.get(name, ()):
                        rep.warn(where(rel, i, raw), 'key "%s" names no field of %s and is ignored' % (key, name))
                    continue
                if f != key:
                    rep.warn(where(rel, i, raw), 'key "%s" matches the field "%s" only by letter case' % (key, f))
                try:
                    row[f] = conv(schema[f], value)
                except ValueError as e:
                    rep.error(where(rel, i, raw), '%s: %s' % (f, e))
            tables[name].rows.append((rel, i, row))
    return tables


# ------------------------------------------------------------------ checks
def check_ids(tables, rep):
    for t in tables.values():
        seen = {}
        for f, i, r in t.rows:
            rid = r.get('id')
            if rid is None:
                if t.name not in ('PosData', 'DirectionData'):
                    rep.error(where(f, i, r), 'row without "id"')
                continue
            if rid == '':
                rep.error(where(f, i, r), 'empty id')
            if rid in seen:
                rep.error(where(f, i, r), 'id "%s" already used at %s' % (rid, seen[rid]))
            else:
                seen[rid] = '%s row %d' % (f, i)


def need(ids, value, place, what, rep, allow_empty=True, extra=()):
    if value is None or value == '':
        if not allow_empty:
            rep.error(place, 'no %s given' % what)
        return False
    if value in extra:
        return True
    if value not in ids:
        rep.error(place, '"%s" names no %s row' % (value, what))
        return False
    return True


# Skill classes that need no row (as in the game's own check): built into every role, family bases, and
# markers that wait for the code that reads them.
ROWLESS_CLASSES = {'展示', '攻击', '被击', '收益', '升级', '城墙被击', '范围', '先攻基', '唯一', '冒险禁令', '怒火叠加',
                   '代言人实现'}


def registered_skills(source_dir):
    """Skill class names registered in the source (WK_REGISTER_SKILL), or None without a source tree."""
    skills_dir = os.path.join(source_dir, 'skills')
    if not os.path.isdir(skills_dir):
        return None
    names = set()
    pattern = re.compile(r'^\s*WK_REGISTER_SKILL\(\s*([^)\s]+)\s*\)', re.M)
    for base, _, files in os.walk(skills_dir):
        for n in files:
            if n.endswith('.cpp'):
                with open(os.path.join(base, n), encoding='utf-8') as fh:
                    names.update(pattern.findall(fh.read()))
    return names


def check_content(tables, rep, board_size, skill_classes=None):
    T = {n: t.ids() for n, t in tables.items()}
    roles, skills, tags = T['RoleData'], T['SkillData'], T['TagData']
    groups = T['ListData']

    # roles in a card group get a card in the profile; only they may be dealt as cards
    group_roles = {}
    for f, i, g in tables['ListData'].rows:
        for slot, rid in (g.get('map_role') or {}).items():
            need(roles, rid, where(f, i, g), 'RoleData', rep)
            group_roles.setdefault(rid, g.get('id'))

    # ---- roles
    for f, i, r in tables['RoleData'].rows:
        w = where(f, i, r)
        need(T['RoleLevelData'], r.get('string_levelUp'), w, 'RoleLevelData', rep)
        need(skills, r.get('string_artifact'), w, 'SkillData', rep)
        for slot, sid in (r.get('map_skill') or {}).items():
            need(skills, sid, w + ' map_skill[%d]' % slot, 'SkillData', rep)
        for k, word in (r.get('map_tag') or {}).items():
            if word and word not in FIXED_TAGS and word not in tags:
                rep.error(w + ' map_tag[%s]' % k, 'tag "%s" is neither a fixed tag word nor a TagData id' % word)
        up = r.get('map_upgrade') or {}
        for k in ('next', 'original'):
            if k in up:
                need(roles, up[k], w + ' map_upgrade[%s]' % k, 'RoleData', rep, allow_empty=False)
        if 'upgrade' in (r.get('map_tag') or {}).values():
            # an upgrade chain: count "num" down, then turn into "next" at the level of the card "original"
            if not INT_RE.match((up.get('num') or '').strip()):
                rep.error(w, 'tagged "upgrade" but map_upgrade["num"] is no integer text')
            for k in ('next', 'original'):
                if k not in up:
                    rep.error(w, 'tagged "upgrade" but map_upgrade has no "%s"; the role never upgrades' % k)
        rare = r.get('int_rare', 0)
        if r.get('id') in group_roles and not 1 <= rare <= 5:
            rep.error(w, 'int_rare %d is outside 1..5' % rare)
        bullet = r.get('string_bullet')
        if bullet and bullet not in BULLET_TEMPLATES:
            rep.warn(w, 'string_bullet "%s" is not one of the projectile templates %s' % (
                bullet, ', '.join(sorted(BULLET_TEMPLATES))))
        if not bullet and r.get('id') in group_roles:
            rep.error(w, 'a card role needs string_bullet (its attacks fly as that template)')

    for f, i, r in tables['RoleLevelData'].rows:
        for k in ('map_level2', 'map_level3', 'map_level4', 'map_level5'):
            item = r.get(k)
            if item and item.get('type') not in LEVEL_STEP_TYPES:
                rep.warn(where(f, i, r), '%s type "%s" changes nothing' % (k, item.get('type')))

    # ---- skills and tags
    brought = {r.get('string_artifact') for _, _, r in tables['RoleData'].rows if r.get('string_artifact')}
    role_names = {r.get('string_name') for _, _, r in tables['RoleData'].rows}
    if skill_classes is not None:
        used = {s.get('string_type') for _, _, s in tables['SkillData'].rows}
        for cls in sorted(set(skill_classes) - used - ROWLESS_CLASSES):
            rep.error('SkillData', 'no row uses the skill class "%s"' % cls)
    for f, i, s in tables['SkillData'].rows:
        w = where(f, i, s)
        if not s.get('string_type'):
            rep.error(w, 'no string_type (the skill class)')
        elif skill_classes is not None and s['string_type'] not in skill_classes:
            rep.error(w, 'string_type "%s" names no skill class registered in the source' % s['string_type'])
        if 'tag_trigger' not in s:
            rep.warn(w, 'no tag_trigger; the skill fires on Count (0)')
        if ('ab_' in (s.get('id') or '') or s.get('id') in brought) and not 1 <= s.get('int_rare', 0) <= 5:
            rep.error(w, 'an artifact needs int_rare 1..5')
        for (cls, pos), kind in PARAM_RULES.items():
            if s.get('string_type') != cls:
                continue
            for k, v in (s.get('map_num') or {}).items():
                if pos and k != pos:
                    continue
                pw = w + ' map_num[%d]' % k
                if kind == 'role id':
                    need(roles, v, pw, 'RoleData', rep, allow_empty=False)
                elif kind == 'role name' and v not in role_names:
                    rep.error(pw, '"%s" is the string_name of no role' % v)
                elif kind == 'tag' and v not in FIXED_TAGS and v not in tags:
                    rep.error(pw, 'tag "%s" is neither a fixed tag word nor a TagData id' % v)
    for sid, word in (('s2_2_1', 'vampire'), ('s2_4_1', 'blood slave')):
        if sid in skills:
            continue
        for f, i, r in tables['RoleData'].rows:
            if word in (r.get('map_tag') or {}).values():
                rep.error(where(f, i, r), 'tagged "%s" but SkillData has no row "%s" (the skill of that tag)' % (word, sid))
    for f, i, t in tables['TagData'].rows:
        sn = t.get('skill_num') or {}
        if 1 in sn:
            need(skills, sn[1], where(f, i, t) + ' skill_num[1]', 'SkillData', rep)

    # ---- card groups, levels, rolls
    for n in range(1, 9):
        if 'list_%d' % n not in groups:
            rep.error('ListData', 'card group "list_%d" is missing (decks are made of list_1..list_8)' % n)
    for n in range(1, 6):
        if str(n) not in T['CardLevelData']:
            rep.error('CardLevelData', 'no row "%d" (card levels of rarity %d)' % (n, n))

    def rarities_of(group_ids):
        out = set()
        for gid in group_ids:
            g = groups.get(gid)
            if not g:
                continue
            for rid in (g[2].get('map_role') or {}).values():
                if rid in roles:
                    out.add(roles[rid][2].get('int_rare', 0))
        return out

    for f, i, c in tables['CardRollData'].rows:
        w = where(f, i, c)
        lst = c.get('map_list') or {}
        for gid in lst:
            need(groups, gid, w + ' map_list', 'ListData', rep)
        on = [g for g, flag in lst.items() if flag > 0]
        if not on:
            rep.error(w, 'map_list includes no group')
        present = rarities_of(on)
        rares = c.get('map_rare') or {}
        for k in range(1, 6):
            if k not in rares:
                rep.error(w, 'map_rare lacks rarity %d (the reward description shows 1..5)' % k)
        for k, weight in rares.items():
            if weight > 0 and k not in present:
                rep.error(w, 'map_rare gives rarity %d a weight but its groups hold no role of that rarity' % k)
    for cid in ('cr_0_2', 'cr_0_3'):
        if cid not in T['CardRollData']:
            rep.error('CardRollData', 'no row "%s"' % cid)
        elif 'list_3' not in (T['CardRollData'][cid][2].get('map_list') or {}):
            rep.warn('CardRollData', '"%s" does not list "list_3", the default raised group' % cid)
    if not tables['UpRandomData'].rows:
        rep.error('UpRandomData', 'the table needs one row (the daily raised group of "cr_0_2")')
    for f, i, u in tables['UpRandomData'].rows[:1]:
        for k, gid in (u.get('map_list') or {}).items():
            need(groups, gid, where(f, i, u) + ' map_list[%d]' % k, 'ListData', rep)

    # ---- rarity tables
    for name in ('ShopData', 'RollData'):
        for f, i, s in tables[name].rows:
            rares = s.get('map_rare') or {}
            missing = [k for k in range(1, 6) if k not in rares]
            if missing:
                rep.error(where(f, i, s), 'map_rare lacks rarities %s' % missing)
            if sum(rares.values()) <= 0:
                rep.warn(where(f, i, s), 'all weights are 0; the roll always gives rarity 1')

    # ---- board
    levels = {}
    for f, i, m in tables['MapData'].rows:
        levels[m.get('int_level')] = (f, i, m)
        need(T['ShopData'], m.get('string_shop'), where(f, i, m), 'ShopData', rep, allow_empty=False)
    for l in range(1, 6):
        if l not in levels:
            rep.error('MapData', 'no row for board level %d' % l)
    for l in range(1, 5):
        if l in levels and levels[l][2].get('price', 0) <= 0:
            rep.warn(where(*levels[l]), 'price 0 at level %d: the board cannot be raised further' % l)
    sx, sy = board_size
    cells_by_level = OrderedDict()
    for f, i, p in tables['PosData'].rows:
        x, y = p.get('v_pos', (0, 0))
        if not (0 <= x < sx and 0 <= y < sy):
            rep.error(where(f, i, p), 'cell (%d, %d) lies outside the %dx%d board' % (x, y, sx, sy))
        cells_by_level.setdefault(p.get('level'), []).append((x, y))
    if list(cells_by_level.keys()) != [1, 2, 3, 4, 5]:
        rep.error('PosData', 'board levels must appear in the order 1..5 (found %s)' % list(cells_by_level.keys()))
    maps, acc = {}, []
    for l, cells in cells_by_level.items():
        for c in cells:
            if c in acc:
                rep.error('PosData', 'cell %s of level %s already belongs to an earlier level' % (c, l))
        acc = cells + acc
        maps[l] = list(acc)
    for l, (f, i, m) in levels.items():
        if l in maps and m.get('string_field') != len(maps[l]):
            rep.warn(where(f, i, m), 'string_field %s but the board of level %d has %d cells' % (
                m.get('string_field'), l, len(maps[l])))
    ranges = OrderedDict()
    for f, i, d in tables['DirectionData'].rows:
        ranges.setdefault(d.get('level'), []).append(d.get('v_pos'))
    if list(ranges.keys()) != list(range(0, 9)):
        rep.error('DirectionData', 'ranges must appear in the order 0..8 (found %s)' % list(ranges.keys()))
    if ranges.get(0) != [(0, 0)]:
        rep.error('DirectionData', 'range 0 must be the cell itself, offset (0, 0) alone')

    # ---- projectiles, timings, texts
    for n in range(1, 7):
        if 'bullet_%d' % n not in T['BulletData']:
            rep.error('BulletData', 'no row "bullet_%d" (the projectile of damage tier %d)' % (n, n))
    nums = {}
    for f, i, b in tables['BulletData'].rows:
        if b.get('help_num1') in nums:
            rep.error(where(f, i, b), 'help_num1 %s already used' % b.get('help_num1'))
        nums[b.get('help_num1')] = True
        col = b.get('string_color') or ''
        if not re.match(r'^[0-9A-Fa-f]{6}$', col):
            rep.warn(where(f, i, b), 'string_color "%s" is not six hex digits' % col)
    for s in STATE_NAMES:
        if s not in T['IntervalData']:
            rep.error('IntervalData', 'no row for the state "%s"' % s)
    for n in range(1, 21):
        if 'des_%d' % n not in T['DesData']:
            rep.error('DesData', 'no row "des_%d"' % n)
    tokens = {r.get('id') for _, _, r in tables['TextTranData'].rows}
    for f, i, r in tables['TextTranData'].rows:
        if not r.get('id'):
            rep.error(where(f, i, r), 'a substitution needs a non-empty id')
    token_re = re.compile(r'\[[^\[\]]{1,8}\]')
    for name in ('RoleData', 'SkillData', 'TagData', 'DesData', 'ListData'):
        for f, i, r in tables[name].rows:
            for key in ('string_des', 'string_des2'):
                for tok in token_re.findall(r.get(key) or ''):
                    if tok not in tokens:
                        rep.warn(where(f, i, r), '%s uses "%s", which no TextTranData row replaces' % (key, tok))

    # ---- stages and waves
    scenes = T['SceneData']
    for f, i, s in tables['SceneData'].rows:
        w = where(f, i, s)
        parts = (s.get('id') or '').split('_')
        if len(parts) != 3 or not parts[2].isdigit():
            rep.error(w, 'a wave id has three parts joined by "_", the last the wave number')
        elif s.get('help_num2') != int(parts[2]):
            rep.warn(w, 'help_num2 %s differs from the wave number %s of the id' % (s.get('help_num2'), parts[2]))
        need(scenes, s.get('string_next'), w, 'SceneData', rep, allow_empty=False, extra=('end',))
        need(T['ShopData'], s.get('string_shop'), w, 'ShopData', rep)
        need(T['RollData'], s.get('string_artifact'), w, 'RollData', rep)
        enemy = s.get('map_enemy') or {}
        for k, eid in enemy.items():
            if not eid:
                continue
            need(roles, eid, w + ' map_enemy[%s]' % k, 'RoleData', rep)
            for mk in ('map_num', 'map_level'):
                v = (s.get(mk) or {}).get(k)
                if v is None or not INT_RE.match(v):
                    rep.error(w + ' %s[%s]' % (mk, k), 'needs an integer text for enemy slot "%s"' % k)
    stages = T['SceneLevelData']
    titles = [r.get('string_des') for _, _, r in tables['SceneLevelData'].rows]
    if titles.count('构筑防线') != 1:
        rep.error('SceneLevelData', 'exactly one stage must be titled "构筑防线" (it opens the arena); found %d'
                  % titles.count('构筑防线'))
    for sid in ('sl_1', 's2_1'):
        if sid not in stages:
            rep.error('SceneLevelData', 'no stage "%s"' % sid)
    if tables['SceneLevelData'].rows and tables['SceneLevelData'].rows[0][2].get('id') != 'sl_1':
        rep.warn('SceneLevelData', 'the first stage in table order (unlocked for a new player) is not "sl_1"')
    if 's2_1' in stages and stages['s2_1'][2].get('string_scene') != 's2_1':
        rep.error(where(*stages['s2_1']), 'the arena stage must use the waves "s2_1_..." (string_scene "s2_1")')
    chains = {}
    for f, i, st in tables['SceneLevelData'].rows:
        w = where(f, i, st)
        need(stages, st.get('string_preview'), w + ' string_preview', 'SceneLevelData', rep)
        need(stages, st.get('string_next'), w + ' string_next', 'SceneLevelData', rep)
        need(T['ChatData'], st.get('chat_start'), w + ' chat_start', 'ChatData', rep)
        need(T['ChatData'], st.get('chat_success'), w + ' chat_success', 'ChatData', rep)
        for k in ('map_win', 'map_chest1', 'map_chest2'):
            need(T['CardRollData'], (st.get(k) or {}).get('cardRoll'), w + ' %s.cardRoll' % k, 'CardRollData', rep)
        first = '%s_1' % st.get('string_scene')
        if not need(scenes, first, w + ' string_scene', 'SceneData (the first wave)', rep, allow_empty=False):
            continue
        chain, cur = [], first
        while cur != 'end':
            if cur in chain:
                rep.error(w, 'the waves loop at "%s"' % cur)
                break
            if cur not in scenes:
                break
            chain.append(cur)
            cur = scenes[cur][2].get('string_next')
        chains[st.get('id')] = chain
        if cur == 'end' and len(chain) != st.get('int_max'):
            rep.error(w, 'int_max %s but the stage has %d waves' % (st.get('int_max'), len(chain)))
        prefix = st.get('string_scene') + '_'
        for wid in chain:
            if not wid.startswith(prefix):
                rep.warn(w, 'wave "%s" of the stage does not start with "%s"' % (wid, prefix))
        for a, b in zip(chain, chain[1:]):
            if scenes[a][2].get('bool_boss') and not scenes[b][2].get('string_artifact'):
                rep.warn(where(*scenes[b]), 'follows a boss wave but offers no artifact (string_artifact)')
    if 's2_1' in chains and len(chains['s2_1']) >= 25:
        rep.warn('SceneLevelData', 'arena stage of 25 waves or more: arena wins would file boards too')

    # ---- dialogues
    chats = T['ChatData']
    for f, i, c in tables['ChatData'].rows:
        w = where(f, i, c)
        need(chats, c.get('string_next'), w, 'ChatData', rep, allow_empty=False, extra=('end',))
        for k, rid in (c.get('map_card') or {}).items():
            if need(roles, rid, w + ' map_card[%d]' % k, 'RoleData', rep) and rid not in group_roles:
                rep.error(w + ' map_card[%d]' % k, 'role "%s" is in no card group, so it has no card' % rid)
        if not (c.get('map_talk') or {}).get('content'):
            rep.warn(w, 'the line has no content')

    # ---- mall and arena
    malls = T['MallData']
    if 'chest' not in malls:
        rep.error('MallData', 'no row "chest" (the free chest)')
    for f, i, m in tables['MallData'].rows:
        w = where(f, i, m)
        cost = m.get('map_cost')
        if cost is None:
            rep.error(w, 'map_cost is needed (the purchase reads it)')
        else:
            for k in cost:
                if k not in ('gold', 'diamond'):
                    rep.warn(w, 'map_cost key "%s" is not read (gold, diamond)' % k)
        if m.get('map_reward') is None:
            rep.error(w, 'map_reward is needed')
        else:
            need(T['CardRollData'], m['map_reward'].get('cardRoll'), w + ' map_reward.cardRoll', 'CardRollData', rep)
    arena_levels = [a.get('int_level') for _, _, a in tables['Arena3Data'].rows]
    if len(set(arena_levels)) != len(arena_levels):
        rep.error('Arena3Data', 'an arena level appears twice (the boards of a level are loaded once)')
    battles = [a.get('int_battle') for _, _, a in tables['Arena3Data'].rows]
    if battles != sorted(battles, reverse=True):
        rep.warn('Arena3Data', 'rows are taken first-match: int_battle should fall from row to row')
    a2 = [a.get('int_level') for _, _, a in tables['Arena2Data'].rows]
    if a2 != sorted(a2, reverse=True):
        rep.warn('Arena2Data', 'rows are taken first-match: int_level should fall from row to row')
    tiers = tables['ArenaData'].rows
    if not tiers or tiers[-1][2].get('id') != 'rank_7_1':
        rep.error('ArenaData', 'the last tier must be "rank_7_1" (it repeats without end)')
    for f, i, a in tiers:
        w = where(f, i, a)
        need(malls, a.get('string_chest'), w + ' string_chest', 'MallData', rep)
        need(malls, a.get('string_chest2'), w + ' string_chest2', 'MallData', rep)
        for k in ('string_chest', 'string_chest2'):
            cid = a.get(k)
            if cid in malls and not (malls[cid][2].get('map_reward') or {}).get('cardRoll'):
                rep.warn(w, '%s "%s" gives no card roll (arena chests grant only card rolls)' % (k, cid))
        if a.get('int_star', 0) <= 0:
            rep.error(w, 'int_star must be above 0')
        if a.get('int_level') not in arena_levels:
            rep.error(w, 'int_level %s is no Arena3Data level (the opponents of the tier)' % a.get('int_level'))
    return maps, arena_levels, chains.get('s2_1', [])


def check_pvp(pvp_dir, tables, maps, arena_levels, arena_chain, rep):
    roles = tables['RoleData'].ids()
    skills = tables['SkillData'].ids()
    in_group = set()
    for _, _, g in tables['ListData'].rows:
        in_group.update((g.get('map_role') or {}).values())
    # The upgrade forms of a card stand on boards too: follow each chain's "next".
    todo = list(in_group)
    while todo:
        rid = todo.pop()
        nxt = ((roles[rid][2].get('map_upgrade') or {}) if rid in roles else {}).get('next')
        if nxt and nxt not in in_group:
            in_group.add(nxt)
            todo.append(nxt)
    scenes = tables['SceneData'].ids()
    waves = [scenes[w][2].get('help_num2') for w in arena_chain if w in scenes]
    found = {}
    if os.path.isdir(pvp_dir):
        for name in sorted(os.listdir(pvp_dir)):
            sub = os.path.join(pvp_dir, name)
            if not os.path.isdir(sub):
                continue
            if not name.isdigit() or int(name) not in arena_levels:
                rep.error('pvp_data/' + name, 'folder is no arena level of Arena3Data')
                continue
            for fn in sorted(os.listdir(sub)):
                if not (fn.endswith('.json') or fn.endswith('.txt')):
                    continue
                rel = 'pvp_data/%s/%s' % (name, fn)
                found[int(name)] = found.get(int(name), 0) + 1
                check_board(os.path.join(sub, fn), rel, roles, skills, in_group, maps, waves, rep)
    for lv in arena_levels:
        if found.get(lv, 0) < 2:
            rep.warn('pvp_data/%d' % lv, 'fewer than two shipped boards (%d)' % found.get(lv, 0))


def check_board(path, rel, roles, skills, in_group, maps, waves, rep):
    try:
        with open(path, encoding='utf-8') as fh:
            doc = json.load(fh, object_pairs_hook=OrderedDict)
    except ValueError as e:
        rep.error(rel, 'not valid JSON: %s' % e)
        return
    levels = doc.get('levels') if isinstance(doc, dict) else None
    if not isinstance(levels, dict):
        rep.error(rel, 'a board is an object with "levels" keyed by wave number')
        return
    for key, lv in levels.items():
        w = '%s: levels[%s]' % (rel, key)
        if not INT_RE.match(key):
            rep.error(w, 'the key must be a wave number')
            continue
        if not isinstance(lv, dict):
            rep.error(w, 'must be an object')
            continue
        ml = lv.get('mapLevel')
        if ml not in maps:
            rep.error(w, 'mapLevel %s is no board level' % ml)
            continue
        cells = set(maps[ml])
        taken = {}
        for j, r in enumerate(lv.get('roles') or []):
            rw = '%s roles[%d]' % (w, j)
            if not isinstance(r, dict):
                rep.error(rw, 'must be an object')
                continue
            rid = r.get('id')
            if rid not in roles:
                rep.error(rw, '"%s" names no RoleData row' % rid)
            elif rid not in in_group:
                rep.warn(rw, 'role "%s" is in no card group' % rid)
            camp = r.get('camp')
            if camp not in PVP_CAMPS:
                rep.error(rw, 'camp %s is none of 0 (off the board), 2 (player), 3 (neutral)' % camp)
            for k in ('x', 'y', 'level', 'attack', 'health'):
                try:
                    conv('int', r.get(k, 0))
                except ValueError as e:
                    rep.error(rw, '%s: %s' % (k, e))
            if camp in (2, 3):
                c = (r.get('x'), r.get('y'))
                if camp == 2 and c not in cells:
                    rep.error(rw, 'cell %s is not on the board of level %s' % (c, ml))
                if camp == 3 and (c in cells or c not in set(maps[max(maps)])):
                    rep.error(rw, 'neutral cell %s is not on the neutral land of level %s' % (c, ml))
                if c in taken:
                    rep.error(rw, 'cell %s already holds roles[%d]' % (c, taken[c]))
                taken[c] = j
        for t in lv.get('treasures') or []:
            if t not in skills:
                rep.error(w, 'treasure "%s" names no SkillData row' % t)
    for n in waves:
        if str(n) not in levels:
            rep.error(rel, 'no board for arena wave %d (the arena reads levels[wave number])' % n)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--assets', default=os.path.join(here, '..', 'assets'))
    ap.add_argument('--board-size', default='15x13', help='columns x rows of the player board rectangle')
    ap.add_argument('--strict', action='store_true', help='fail on warnings too')
    ap.add_argument('--source', default=os.path.join(here, '..'),
                    help='source tree whose skills/ folder registers the skill classes (skip the class check '
                         'when it has none)')
    args = ap.parse_args()
    sx, sy = (int(v) for v in args.board_size.lower().split('x'))
    rep = Report()
    json_dir = os.path.normpath(os.path.join(args.assets, 'Json'))
    tables = load_tables(json_dir, rep)
    check_ids(tables, rep)
    maps, arena_levels, arena_chain = check_content(tables, rep, (sx, sy), registered_skills(args.source))
    check_pvp(os.path.join(args.assets, 'pvp_data'), tables, maps, arena_levels, arena_chain, rep)
    rows = sum(len(t.rows) for t in tables.values())
    print('%d tables, %d rows: %d errors, %d warnings' % (
        sum(1 for t in tables.values() if t.rows), rows, rep.errors, rep.warnings))
    return 1 if rep.errors or (args.strict and rep.warnings) else 0


if __name__ == '__main__':
    sys.exit(main())
