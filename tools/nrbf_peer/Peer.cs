// A .NET peer for Wallkeeper's save files: classes of the same names and fields as the game's saved
// records, written and read with the stock BinaryFormatter.
//
//   mono Assembly-CSharp.exe write DIR        writes sample Save.save, Settings.save and Pvp.save into DIR
//   mono Assembly-CSharp.exe dump FILE        reads FILE and prints it as JSON (fields in declared order)
//   mono Assembly-CSharp.exe rewrite IN OUT   reads IN and writes the same graph to OUT
//
// Build: mcs -out:Assembly-CSharp.exe Peer.cs   (the assembly name must be Assembly-CSharp)
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Game
{
    public enum Camp { None = 0, Red = 1, Blue = 2, Neutral = 3 }
}

namespace Game.Data
{
    [Serializable]
    public class CardData
    {
        public int count;
        public int level;
        public string list;
        public CardData() { }
        public CardData(string id) { list = id; }
    }

    [Serializable]
    public class SceneLevelItemData
    {
        public bool isLock;
        public int through;
        public int perfect;
        public int level;
        public int count;
    }

    [Serializable]
    public class MallItemData
    {
        public int count;
        public string date;
    }

    [Serializable]
    public class SceneGuideData
    {
        public bool start;
        public bool win;
    }

    [Serializable]
    public class GameData
    {
        public int gold;
        public int diamond;
        public int testPvpReward;
        public string date;
        public Dictionary<string, CardData> cards;
        public Dictionary<string, SceneLevelItemData> scenes;
        public Dictionary<string, MallItemData> malls;
        public Dictionary<string, string> cardsRateUp;
        public Dictionary<string, SceneGuideData> chats;
        public string curSceneLevel;
        public string adventureLevel;
        public int curGroupId;
        public List<List<string>> groups;
        public bool isRebirth;
        public bool isRewardDouble;
        public bool isLockPvp;
        public int oldStar;
        public int rankStar;
        public int seasonReward;
        public Dictionary<string, int> rankRewards;
        public bool isGuide;
    }

    [Serializable]
    public class SettingData
    {
        public float music;
        public float sound;
        public string language;
        public bool moveMode;
        public bool idleMode;
    }

    [Serializable]
    public class PvpRole
    {
        public Camp camp;
        public int x;
        public int y;
        public string id;
        public int level;
        public int attack;
        public int health;
    }

    [Serializable]
    public class PvpLevelData
    {
        public int mapLevel;
        public List<PvpRole> roles = new List<PvpRole>();
        public List<PvpRole> graveyards;
        public List<string> treasures = new List<string>();
    }

    [Serializable]
    public class PvpData
    {
        public Dictionary<int, PvpLevelData> levels;
    }
}

namespace Game.Tools
{
    using Game.Data;

    public static class Peer
    {
        public static int Main(string[] args)
        {
            if (args.Length == 2 && args[0] == "write") { Write(args[1]); return 0; }
            if (args.Length == 2 && args[0] == "dump") { Console.Write(Dump(Read(args[1]))); return 0; }
            if (args.Length == 3 && args[0] == "rewrite") { Save(Read(args[1]), args[2]); return 0; }
            Console.Error.WriteLine("usage: write DIR | dump FILE | rewrite IN OUT");
            return 2;
        }

        static object Read(string path)
        {
            using (var stream = File.OpenRead(path)) return new BinaryFormatter().Deserialize(stream);
        }

        static void Save(object graph, string path)
        {
            using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, graph);
        }

        // The sample records the game's tests expect (tests/data/profile/FixtureTest.cpp).
        static void Write(string dir)
        {
            var game = new GameData();
            game.gold = 1234;
            game.diamond = -5;
            game.testPvpReward = 7;
            game.date = null;
            game.cards = new Dictionary<string, CardData>();
            game.cards.Add("骑士", new CardData("list_1") { count = 2, level = 1 });
            game.cards.Add("archer", new CardData("list_2"));
            game.cards.Add("farmer", new CardData("list_1") { count = -1, level = 3 });
            game.scenes = new Dictionary<string, SceneLevelItemData>();
            game.scenes.Add("sl_2", new SceneLevelItemData { isLock = true });
            game.scenes.Add("sl_1", new SceneLevelItemData { through = 1, perfect = 2, level = 3, count = 9 });
            game.malls = new Dictionary<string, MallItemData>();
            game.malls.Add("chest", new MallItemData { count = 1, date = "03/04/2024 07:05:09" });
            game.malls.Add("gold1", new MallItemData());
            game.cardsRateUp = new Dictionary<string, string>();
            game.chats = null;
            game.curSceneLevel = "sl_1";
            game.adventureLevel = "构筑防线";
            game.curGroupId = 1;
            game.groups = new List<List<string>>();
            game.groups.Add(new List<string> { "list_1", "list_2" });
            game.groups.Add(new List<string>());
            game.isRebirth = true;
            game.isRewardDouble = false;
            game.isLockPvp = true;
            game.oldStar = 4;
            game.rankStar = 12;
            game.seasonReward = 2;
            game.rankRewards = new Dictionary<string, int>();
            game.rankRewards.Add("rank_1_1", 1);
            game.rankRewards.Add("rank_7_1", 0);
            game.isGuide = true;
            Save(game, Path.Combine(dir, "Save.save"));

            var settings = new SettingData { music = 0.25f, sound = 1f, language = "zh-CN", moveMode = true };
            Save(settings, Path.Combine(dir, "Settings.save"));

            var pvp = new PvpData { levels = new Dictionary<int, PvpLevelData>() };
            var wave3 = new PvpLevelData { mapLevel = 2 };
            wave3.roles.Add(new PvpRole { camp = Camp.Blue, x = 1, y = 2, id = "骑士", level = 1, attack = 3, health = 4 });
            wave3.roles.Add(new PvpRole { camp = Camp.None, id = "archer" });
            wave3.treasures.Add("artifact_1");
            pvp.levels.Add(3, wave3);
            pvp.levels.Add(1, new PvpLevelData { mapLevel = 1 });
            Save(pvp, Path.Combine(dir, "Pvp.save"));
        }

        // --- JSON dump, in the field order of the classes ---

        static string Dump(object o)
        {
            var sb = new StringBuilder();
            Value(sb, o);
            sb.Append('\n');
            return sb.ToString();
        }

        static void Value(StringBuilder sb, object o)
        {
            if (o == null) { sb.Append("null"); return; }
            if (o is string) { Str(sb, (string)o); return; }
            if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
            if (o is int) { sb.Append(((int)o).ToString(CultureInfo.InvariantCulture)); return; }
            if (o is float) { sb.Append(((float)o).ToString("R", CultureInfo.InvariantCulture)); return; }
            if (o is Enum) { sb.Append(Convert.ToInt32(o).ToString(CultureInfo.InvariantCulture)); return; }
            if (o is IDictionary)
            {
                sb.Append('{');
                bool first = true;
                foreach (DictionaryEntry e in (IDictionary)o)
                {
                    if (!first) sb.Append(',');
                    first = false;
                    Str(sb, Convert.ToString(e.Key, CultureInfo.InvariantCulture));
                    sb.Append(':');
                    Value(sb, e.Value);
                }
                sb.Append('}');
                return;
            }
            if (o is IList)
            {
                sb.Append('[');
                bool first = true;
                foreach (object item in (IList)o)
                {
                    if (!first) sb.Append(',');
                    first = false;
                    Value(sb, item);
                }
                sb.Append(']');
                return;
            }
            sb.Append('{');
            bool firstField = true;
            foreach (FieldInfo f in o.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance))
            {
                if (!firstField) sb.Append(',');
                firstField = false;
                Str(sb, f.Name);
                sb.Append(':');
                Value(sb, f.GetValue(o));
            }
            sb.Append('}');
        }

        static void Str(StringBuilder sb, string s)
        {
            sb.Append('"');
            foreach (char c in s)
            {
                if (c == '"' || c == '\\') sb.Append('\\').Append(c);
                else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
                else sb.Append(c);
            }
            sb.Append('"');
        }
    }
}
