/*
 * Turns a text into its form in the shown language through one book shared by the whole process.
 * SetPhrases fills the book and empties the remembered results; Shown answers from those results
 * and calls Translate only on a miss. Translate tries the whole text first, then replaces
 * passages, then looks up the lines between tags. Without phrases Shown hands back its argument,
 * even if passages were given.
 */
#include "platform/view/Translation.h"

#include <algorithm>

namespace platform {
namespace translation_detail {

struct Book {
    Translation::Phrases phrases;
    Translation::Passages passages;  // longest first
    std::unordered_map<std::string, std::string> shown;  // texts already looked up
};

Book& TheBook() {
    static Book book;
    return book;
}

// The end of the last Chinese character of a text (UTF-8 lead bytes of U+4E00..U+9FFF are E4..E9), or 0.
size_t EndOfLastHan(const std::string& text) {
    size_t end = 0;
    // Continuation bytes lie in 80..BF and so can't pass for a lead byte. For "卡组2" the leads
    // stand at 0 and 3, which gives 6, the index of the digit.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xE4 && lead <= 0xE9) end = i + 3;
    }
    return end;
}

constexpr size_t MaxRemembered = 20000;  // a bound on the texts remembered (counters change every frame)

}  // namespace translation_detail

using translation_detail::TheBook;

bool Translation::Active() { return !TheBook().phrases.empty(); }

void Translation::SetPhrases(Phrases phrases, Passages passages) {
    std::erase_if(passages, [](const auto& p) { return p.first.empty(); });
    // Longest first, so that a short passage can't break up a longer one that contains it.
    std::stable_sort(passages.begin(), passages.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    TheBook().phrases = std::move(phrases);
    TheBook().passages = std::move(passages);
    // Results made with the old book would otherwise still be served.
    TheBook().shown.clear();
}

std::string Translation::Translate(const std::string& written) {
    const Phrases& phrases = TheBook().phrases;
    if (auto whole = phrases.find(written); whole != phrases.end()) return whole->second;
    std::string text = written;
    // The search goes on behind the inserted text, so a replacement that contains its own source
    // doesn't loop forever.
    for (const auto& [from, to] : TheBook().passages)
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    // Runs outside the tags ("<color=#FFFF00>暴击</color>:..."), and within them each line, looked up whole.
    std::string out;
    size_t at = 0;
    auto run = [&](const std::string& piece) {
        size_t start = 0;
        while (start <= piece.size()) {
            size_t end = piece.find('\n', start);
            if (end == std::string::npos) end = piece.size();
            const std::string line = piece.substr(start, end - start);
            if (auto it = phrases.find(line); it != phrases.end()) {
                out += it->second;
            } else if (const size_t han = translation_detail::EndOfLastHan(line);
                       han > 0 && han < line.size() && phrases.count(line.substr(0, han))) {
                out += phrases.at(line.substr(0, han)) + line.substr(han);  // a phrase and its number: "卡组2"
            } else {
                out += line;
            }
            if (end == piece.size()) break;
            out += '\n';
            start = end + 1;
        }
    };
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        if (open == std::string::npos) {
            run(text.substr(at));
            break;
        }
        const size_t close = text.find('>', open);
        // A '<' that is never closed is plain text: the rest, sign included, is looked up like any
        // other run.
        if (close == std::string::npos) {
            run(text.substr(at));
            break;
        }
        run(text.substr(at, open - at));
        out.append(text, open, close - open + 1);
        at = close + 1;
    }
    return out;
}

const std::string& Translation::Shown(const std::string& text) {
    translation_detail::Book& book = TheBook();
    if (book.phrases.empty() || text.empty()) return text;
    if (auto it = book.shown.find(text); it != book.shown.end()) return it->second;
    if (book.shown.size() >= translation_detail::MaxRemembered) book.shown.clear();
    // An unordered_map keeps its elements in place as it grows, so references handed out earlier
    // survive the growth.
    return book.shown.emplace(text, Translate(text)).first->second;
}

}  // namespace platform
