// The texts of the sheets: words and their wrapping into lines, and the
// reputation titles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw2d.h"
#include "gfx/draw_requests.h"
#include "gfx/fonts.h"
#include "base/cp866.h"
#include "gfx/frame_buffer.h"
#include "support/queued_texts.h"
#include "ui/status_line.h"
#include "ui/word_wrap.h"

namespace {

TEST(NextWord, TakesAWordWithTheByteThatEndsIt) {
    struct row {
        const char* name;
        std::string source;
        std::string word;
    };
    // Code page 866 stores each letter in one byte, so the first word with its trailing blank is
    // the first 8 bytes.
    const std::string letters = "Харизма высока"_cp866.c_str();
    // A 200-byte word is longer than the word buffer, so next_word must stop after
    // word_buffer_size - 1 bytes, leaving room for the terminating zero.
    const std::string long_word(200, 'x');
    const row rows[] = {
        {"a word and a blank", "word rest", "word "},
        {"the last word", "word", "word"},
        {"the end", "", ""},
        {"a blank alone", " x", " "},
        {"a line break ends a word", "a\nb", "a\n"},
        {"letters of code page 866", letters, letters.substr(0, 8)},
        {"a long word in pieces", long_word, std::string(word_buffer_size - 1, 'x')},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        char word[word_buffer_size];
        // The returned count equals the bytes copied, including the blank or line break that ended
        // the word.
        const i32 n = next_word(word, r.source.c_str());
        EXPECT_EQ(n, static_cast<i32>(r.word.size()));
        EXPECT_EQ(std::string(word), r.word);
    }
}

class WrappedText : public ::testing::Test {
protected:
    void SetUp() override { empty_draw_lists(); }
    void TearDown() override { empty_draw_lists(); }
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        // Collects the queued texts in queue order, one per wrapped line.
        for (const auto& t : test_support::queued_texts()) out.push_back(t.text);
        return out;
    }
    static i32 width_of(const char* text) { return text_width(&font_white, text); }
};

// A line is put out when the next word would make it reach the width.
TEST_F(WrappedText, ALineEndsBeforeItWouldReachTheWidth) {
    // One pixel more than the width of "aa bb" lets both words share a line. One pixel less means
    // adding "bb" would reach the width, so "aa " goes out alone and "bb" follows.
    const i32 fits = width_of("aa bb") + 1;
    struct row {
        i32 width;
        std::vector<std::string> lines;
    };
    const row rows[] = {{fits, {"aa bb"}}, {fits - 1, {"aa ", "bb"}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.width);
        empty_draw_lists();
        i32 y = 100;
        // Both the return value and *y move down 15 pixels for each line put out.
        EXPECT_EQ(queue_wrapped_text("aa bb", &font_white, 20, &y, r.width, 0),
                  100 + 15 * static_cast<i32>(r.lines.size()));
        EXPECT_EQ(y, 100 + 15 * static_cast<i32>(r.lines.size()));
        EXPECT_EQ(lines(), r.lines);
        const auto texts = test_support::queued_texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].x, 20);
            EXPECT_EQ(texts[i].y, 100 + 15 * static_cast<i32>(i));
            // Each line is clipped from its own origin, so clip_y0 equals its y.
            EXPECT_EQ(texts[i].clip_x0, 20);
            EXPECT_EQ(texts[i].clip_y0, texts[i].y);
            EXPECT_EQ(texts[i].font, &font_white);
        }
    }
}

TEST_F(WrappedText, AWordWiderThanTheWidthStandsAlone) {
    i32 y = 0;
    // The width is that of "enorm", narrower than "enormous", so each word takes its own line.
    // With the leading empty line that makes 4 lines of 15 pixels, 60 in all.
    queue_wrapped_text("enormous a enormous", &font_white, 0, &y, width_of("enorm"), 0);
    // Opening the text, it comes after an empty line.
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "enormous ", "a ", "enormous"}));
    EXPECT_EQ(y, 60);
}

TEST_F(WrappedText, NoLineHoldsMoreThanAQueuedTextCarries) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "ab ";
    i32 y = 0;
    // A width of 1 << 30 never forces a break, so the 300 bytes are split only by the text slot
    // size. Joining the lines back must give the text unchanged.
    queue_wrapped_text(text.c_str(), &font_white, 0, &y, 1 << 30, 0);
    std::string joined;
    for (const std::string& line : lines()) {
        EXPECT_LT(line.size(), static_cast<std::size_t>(text_slot_size));
        joined += line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GE(lines().size(), 3u);
}

TEST_F(WrappedText, AnEmptyTextPutsOutNothing) {
    i32 y = 7;
    // With nothing to put out, y stays 7 and the same value is returned.
    EXPECT_EQ(queue_wrapped_text("", &font_white, 0, &y, 100, 0), 7);
    EXPECT_EQ(text_list_count, 0);
}

TEST_F(WrappedText, DirectTextIsDrawnAtOnce) {
    // The frame starts all zero, so any nonzero pixel in the line's box was written by the direct
    // draw.
    std::vector<u16> frame(1024 * 768, 0);
    frame_pixels = frame.data();
    set_surface_width(1024);
    set_clip(0, 0, 1023, 767);
    i32 y = 10;
    // The last argument 1 draws at once instead of queuing, so no text request remains, and y
    // still advances by 15.
    queue_wrapped_text("Сила"_cp866, &font_white, 10, &y, 400, 1);
    // frame_pixels is cleared before the checks so no later drawing writes into this local vector.
    frame_pixels = nullptr;
    EXPECT_EQ(text_list_count, 0);
    EXPECT_EQ(y, 25);
    i32 drawn = 0;
    for (i32 row = 10; row < 25; ++row)
        for (i32 x = 10; x < 10 + width_of("Сила"_cp866); ++x) drawn += frame[row * 1024 + x] != 0;
    EXPECT_GT(drawn, 0);
}

TEST(ReputationTitle, StepsOfTwentyBetweenTheVillainsAndTheGreatHero) {
    struct row {
        i32 reputation;
        const char* title;
    };
    const row rows[] = {
        {-1000, "Безжалостный злодей"_cp866z}, {-140, "Безжалостный злодей"_cp866z},
        {-139, "Злодей"_cp866z},                {-20, "Сбившийся с пути"_cp866z},
        {-19, "Нейтральный"_cp866z},            {19, "Нейтральный"_cp866z},
        {20, "Помощник"_cp866z},                {139, "Герой"_cp866z},
        {140, "Великий герой"_cp866z},          {100000, "Великий герой"_cp866z},
    };
    // The titles change at -140/-139, -20/-19, 19/20 and 139/140. The values -1000 and 100000
    // check that numbers far outside still get the outer titles.
    for (const row& r : rows) EXPECT_STREQ(reputation_title(r.reputation), r.title) << r.reputation;
}

}  // namespace
