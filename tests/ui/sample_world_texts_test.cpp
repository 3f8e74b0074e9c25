// Every text of the sample world and of the game uses only letters the three
// fonts draw: the script's lines, answers and journal entries as they stand
// in the written QUESTS.RES, and every code page 866 text the sources hold
// (the game's names, labels and status lines, the words drawn into the menu
// pictures, the sample world's own texts), taken from the sources as the
// compiler reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/world_database.h"
#include "gfx/fonts.h"
#include "gfx/picture.h"
#include "script/script_data.h"
#include "support/sample_run.h"

namespace {

namespace fs = std::filesystem;

const glyph_font* const fonts[] = {&font_brown, &font_white, &font_green};

// The first byte of the text that a font has no glyph for (a blank or a
// control byte needs none); -1 when every one is drawn.
int first_missing_glyph(const std::string& text) {
    for (const char c : text) {
        const int code = static_cast<unsigned char>(c);
        if (code <= ' ') continue;
        for (const glyph_font* font : fonts)
            if (code - font->first >= font->count || font_glyph(font, code - font->first) == nullptr) return code;
    }
    return -1;
}

// ---------------------------------------------------------------- the script file

// The script's arrays as they were, put back when the test ends.
class ScriptArraysKept : public testing::Test {
protected:
    ScriptArraysKept() {
        keep(dialogue_graph, sizeof dialogue_graph);
        keep(text_table, sizeof text_table);
        keep(program_words, sizeof program_words);
        keep(condition_words, sizeof condition_words);
        keep(dialogue_starts, sizeof dialogue_starts);
        keep(text_pool, sizeof text_pool);
        keep(quest_states, sizeof quest_states);
    }
    ~ScriptArraysKept() override {
        for (const kept& k : kept_) std::memcpy(k.at, k.bytes.data(), k.bytes.size());
    }

private:
    struct kept {
        void* at;
        std::vector<char> bytes;
    };
    void keep(void* at, std::size_t size) {
        const char* from = static_cast<const char*>(at);
        kept_.push_back({at, std::vector<char>(from, from + size)});
    }
    std::vector<kept> kept_;
};

TEST_F(ScriptArraysKept, EveryTextOfTheSampleScriptHasItsGlyphs) {
    const std::string folder = test_support::sample_world_folder().path();
    char previous[4096] = {};
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    const i32 loaded = load_script_file();
    ASSERT_EQ(::chdir(previous), 0);
    ASSERT_EQ(loaded, 1);
    int texts = 0;
    for (i32 n = 0; n < text_entry_count; ++n) {
        const std::string text = text_of(n);
        texts += !text.empty();
        EXPECT_EQ(first_missing_glyph(text), -1) << "text " << n;
    }
    EXPECT_GT(texts, 0);
}

// ---------------------------------------------------------------- the sources

// The code page 866 byte of a character the code page holds; -1 otherwise.
int cp866_of(unsigned cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x410 && cp <= 0x43F) return static_cast<int>(0x80 + cp - 0x410);
    if (cp >= 0x440 && cp <= 0x44F) return static_cast<int>(0xE0 + cp - 0x440);
    static constexpr std::array<std::pair<unsigned, int>, 16> others = {{
        {0x401, 0xF0}, {0x451, 0xF1}, {0x404, 0xF2}, {0x454, 0xF3}, {0x407, 0xF4}, {0x457, 0xF5},
        {0x40E, 0xF6}, {0x45E, 0xF7}, {0xB0, 0xF8}, {0x2219, 0xF9}, {0xB7, 0xFA}, {0x221A, 0xFB},
        {0x2116, 0xFC}, {0xA4, 0xFD}, {0x25A0, 0xFE}, {0xA0, 0xFF},
    }};
    for (const auto& [code_point, code] : others)
        if (code_point == cp) return code;
    return -1;
}

// The text in code page 866; a character outside it becomes '?' and clears
// `all_held`.
std::string to_cp866(const std::string& utf8, bool* all_held = nullptr) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        unsigned cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) cp = cp << 6 | (utf8[i + k] & 0x3F);
        const int code = cp866_of(cp);
        if (code < 0 && all_held != nullptr) *all_held = false;
        out += static_cast<char>(code < 0 ? '?' : code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// One text of the sources: where it starts and its words as written (UTF-8).
struct source_text {
    std::string where, utf8;
};

// The body of a string literal from just after its opening quote; `at`
// ends just after the closing quote. Simple escapes only, as the sources
// write them.
std::string literal_body(const std::string& s, std::size_t& at) {
    std::string body;
    while (at < s.size() && s[at] != '"') {
        if (s[at] != '\\') {
            body += s[at++];
            continue;
        }
        const char e = s[at + 1];
        at += 2;
        if (e == 'n') body += '\n';
        else if (e == 't') body += '\t';
        else if (e == 'x') {
            std::size_t used = 0;
            body += static_cast<char>(std::stoi(s.substr(at, 2), &used, 16));
            at += used;
        } else body += e;
    }
    ++at;
    return body;
}

// Every string literal the suffix _cp866 or _cp866z converts, with the
// literals that stand before it (the compiler joins them first).
std::vector<source_text> cp866_texts(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    std::vector<source_text> found;
    std::string joined;
    std::size_t joined_from = 0;
    bool joining = false;
    auto line_of = [&s](std::size_t at) { return 1 + std::count(s.begin(), s.begin() + static_cast<long>(at), '\n'); };
    std::size_t at = 0;
    while (at < s.size()) {
        const char c = s[at];
        if (s.compare(at, 2, "//") == 0) {
            at = s.find('\n', at);
        } else if (s.compare(at, 2, "/*") == 0) {
            at = s.find("*/", at);
            if (at != std::string::npos) at += 2;
        } else if (c == '\'') {
            at = s.find('\'', at + (s[at + 1] == '\\' ? 3 : 2));
            if (at != std::string::npos) ++at;
            joining = false;
        } else if (c == '"') {
            if (!joining) joined.clear(), joined_from = at;
            ++at;
            joined += literal_body(s, at);
            joining = true;
            if (s.compare(at, 6, "_cp866") == 0) {
                found.push_back({file.string() + ":" + std::to_string(line_of(joined_from)), joined});
                joining = false;
            }
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) joining = false;
            ++at;
        }
    }
    return found;
}

TEST(SourceTexts, EveryCodePage866TextHasItsGlyphs) {
    const fs::path root = HEDRAN_SOURCE_DIR;
    int texts = 0;
    for (const char* folder : {"src", "tests/support"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            for (const source_text& text : cp866_texts(file)) {
                ++texts;
                bool all_held = true;
                const std::string bytes = to_cp866(text.utf8, &all_held);
                EXPECT_TRUE(all_held) << text.where << ": a character outside the code page in \"" << text.utf8 << "\"";
                const int missing = first_missing_glyph(bytes);
                EXPECT_EQ(missing, -1) << text.where << ": no glyph for code " << missing << " in \"" << text.utf8
                                       << "\"";
            }
        }
    // The game alone holds hundreds of them; a scan that found none read nothing.
    EXPECT_GT(texts, 500);
}

// The scan joins the literals that stand side by side and reads their
// escapes, as the compiler does.
TEST(SourceTexts, TheScanJoinsLiteralsAndSkipsComments) {
    const test_support::temp_folder folder;
    {
        std::ofstream out(folder.file("a.cpp"));
        out << "// \"not this\"_cp866\n"
               "const char* a = \"Всё, \" /* joined */ \"что\\x21\"_cp866z;\n"
               "char q = '\"'; auto b = \"ё\"_cp866; auto c = \"plain\";\n";
    }
    const std::vector<source_text> texts = cp866_texts(folder.file("a.cpp"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].utf8, "Всё, что!");
    EXPECT_EQ(texts[0].where, folder.file("a.cpp") + ":2");
    EXPECT_EQ(texts[1].utf8, "ё");
    EXPECT_EQ(to_cp866(texts[0].utf8), "\x82\xE1\xF1, \xE7\xE2\xAE!");
}

}  // namespace
