/*
 * Switches the interface between the tables' own Chinese texts and an English book. Apply decides
 * whether anything has to change; ReadBook then parses the book, matches its entries by id with
 * the rows of the loaded tables, and collects pairs of Chinese text and shown text, which Apply
 * hands to platform::Translation. The tables must be loaded by then, because an entry without its
 * row gives no pair. The chosen code is kept in one static string that Current returns.
 */
#include "kit/framework/Language.h"

#include <nlohmann/json.hpp>

#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/profile/SettingData.h"
#include "data/records/ChatData.h"
#include "data/records/RoleData.h"
#include "frame/GameMgr.h"
#include "platform/Assets.h"
#include "platform/view/Translation.h"

namespace game {
namespace language_detail {

using Json = nlohmann::json;

// Starts as Chinese, before a setting has been applied.
std::string& CurrentCode() {
    static std::string code = Language::Chinese;
    return code;
}

// "<color=#FF6B6B>攻击</color>" -> "攻击".
std::string WithoutTags(const std::string& text) {
    // Going byte by byte is fine for UTF-8, where '<' and '>' do not occur inside a longer
    // character. After a '<' that is not closed, the rest of the text is dropped.
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

// What one language's book gives the labels.
struct Book {
    platform::Translation::Phrases phrases;
    platform::Translation::Passages passages;
    std::vector<std::pair<std::string, std::string>> words;  // "[攻击]" -> "<color=#FF6B6B>Attack</color>"

    void Put(const std::string& from, const Json& to) {
        // The type is checked first because get<std::string>() throws on a value that is not a
        // string.
        if (!from.empty() && to.is_string()) phrases.emplace(from, Marked(to.get<std::string>()));
    }
    // A description: shown whole, and replaced inside the longer texts that quote it (a skill in a panel).
    void PutPassage(const std::string& from, const Json& to) {
        if (from.empty() || !to.is_string()) return;
        const std::string shown = Marked(to.get<std::string>());
        phrases.emplace(from, shown);
        // The description is entered under two keys, as the table holds it and as GetTransText
        // returns it, so a label with either form finds its translation. The passage uses the
        // second form.
        const std::string drawn = data::DataMgr::GetTransText(from);
        phrases.emplace(drawn, shown);
        passages.emplace_back(drawn, shown);
    }
    // The bracketed words of an English text, coloured as the Chinese ones.
    [[nodiscard]] std::string Marked(std::string text) const {
        // "Gain [攻击]" becomes "Gain <color=#FF6B6B>Attack</color>". The search goes on behind the
        // inserted text, so a replacement that contains its own word is not replaced again.
        for (const auto& [word, shown] : words)
            for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + shown.size()))
                text.replace(at, word.size(), shown);
        return text;
    }
};

// A table's rows by id: "id": "Name" or "id": {"string_name": ..., "string_des": ...}.
template <class Record>
void PutRows(Book& out, const Json& book, const char* table, const std::vector<std::shared_ptr<Record>>& rows) {
    // contains comes before each lookup because operator[] on a const Json must not be given a
    // missing key.
    if (!book.contains(table) || !book[table].is_object()) return;
    const Json& byId = book[table];
    for (const auto& row : rows) {
        if (!row || !byId.contains(row->id)) continue;
        const Json& entry = byId[row->id];
        // A plain string translates the name alone; an object may give the name, the description
        // or both.
        if (entry.is_string()) {
            out.Put(row->string_name, entry);
            continue;
        }
        if (!entry.is_object()) continue;
        if (entry.contains("string_name")) out.Put(row->string_name, entry["string_name"]);
        if (entry.contains("string_des")) out.PutPassage(row->string_des, entry["string_des"]);
    }
}

// Chat texts sit in the row's map_talk and not in the row itself, so PutRows does not fit them. A
// row without map_talk is skipped.
void PutChats(Book& out, const Json& book) {
    if (!book.contains("ChatData") || !book["ChatData"].is_object()) return;
    const Json& byId = book["ChatData"];
    for (const auto& row : data::DataMgr::chats) {
        if (!row || !row->map_talk || !byId.contains(row->id) || !byId[row->id].is_object()) continue;
        const Json& entry = byId[row->id];
        if (entry.contains("speaker")) out.Put(row->map_talk->speaker, entry["speaker"]);
        if (entry.contains("content")) out.PutPassage(row->map_talk->content, entry["content"]);
        if (entry.contains("tip")) out.PutPassage(row->map_talk->tip, entry["tip"]);
    }
}

Book ReadBook(const std::string& code) {
    Book out;
    const auto text = platform::Assets::ReadText("Lang/" + code);
    if (!text) return out;
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so the next check returns an empty book, as for a file that cannot be read.
    const Json book = Json::parse(*text, nullptr, false);
    if (!book.is_object()) return out;
    // The coloured words first ("[攻击]" drawn as a coloured "攻击"): the other texts use them.
    if (book.contains("TextTranData") && book["TextTranData"].is_object())
        for (const auto& row : data::DataMgr::textTrans) {
            if (!row || !book["TextTranData"].contains(row->id)) continue;
            const Json& english = book["TextTranData"][row->id];
            if (!english.is_string()) continue;
            std::string coloured = row->string_name;
            const std::string chinese = WithoutTags(coloured);
            // For "<color=#FF6B6B>攻击</color>" the bare word is "攻击"; it is found behind the
            // opening tag and replaced by "Attack", so the colour tags stay. An empty word is
            // ruled out because find would place it at position 0, in front of the tags.
            if (const size_t at = coloured.find(chinese); !chinese.empty() && at != std::string::npos)
                coloured.replace(at, chinese.size(), english.get<std::string>());
            // The word is stored under the row's id, the bracketed form that Marked looks for in
            // the English texts. The phrase below serves labels that show the word without
            // brackets or colour.
            out.words.emplace_back(row->id, coloured);
            out.phrases.emplace(chinese, english.get<std::string>());
        }
    // These entries are keyed by the Chinese text itself, so no table row is needed.
    if (book.contains("Interface") && book["Interface"].is_object())
        for (const auto& [from, to] : book["Interface"].items()) out.Put(from, to);
    PutRows(out, book, "RoleData", data::JsonDataMgr::GetDatum<data::RoleData>());
    PutRows(out, book, "SkillData", data::DataMgr::skills);
    PutRows(out, book, "TagData", data::DataMgr::tags);
    PutRows(out, book, "ListData", data::DataMgr::cardGroup);
    PutRows(out, book, "DesData", data::DataMgr::descriptions);
    PutRows(out, book, "SceneLevelData", data::DataMgr::sceneLevels);
    PutChats(out, book);
    return out;
}

}  // namespace language_detail

void Language::Apply(const std::string& code) {
    // A code other than English counts as Chinese.
    const std::string chosen = code == English ? English : Chinese;
    // Repeating the current language costs nothing, which matters because each new interface root
    // applies the setting. English is still read again when Translation is not active.
    if (chosen == language_detail::CurrentCode() && (chosen == Chinese || platform::Translation::Active())) return;
    language_detail::CurrentCode() = chosen;
    if (chosen == Chinese) {
        // The tables already hold the Chinese texts, so an empty set of phrases is enough.
        platform::Translation::SetPhrases({});
        return;
    }
    language_detail::Book book = language_detail::ReadBook(chosen);
    platform::Translation::SetPhrases(std::move(book.phrases), std::move(book.passages));
}

void Language::ApplySetting() {
    GameMgr* mgr = GameMgr::Existing();
    // Without a manager or its settings the current language stays as it is.
    if (mgr && mgr->settings) Apply(mgr->settings->language);
}

const std::string& Language::Current() { return language_detail::CurrentCode(); }

}  // namespace game
