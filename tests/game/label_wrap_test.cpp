// Every label of every scene, broken into lines as the game's line breaking breaks it, at the width its scene
// gives it and with a measure close to the game's font (a Chinese character one em, anything else half of
// one): no line may begin with closing punctuation, no paragraph may end on a line of one lone character,
// and the lines must fit the label's box. The labels the games fill (the duels' questions and options, the
// end cards' messages) are checked with every text the games put there; a duel's question holds at most
// about 14 characters a line. A failure names the scene, the label and the text.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/world.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/utf8.h"
#include "engine/ui/graphics.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace {

const std::string kContent = MYTHQUIZ_SOURCE_DIR "/content";

std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        out.push_back(static_cast<uint32_t>(engine::utf8::decodeAt(s, i, len)));
        i += len;
    }
    return out;
}

bool closing(uint32_t cp) {
    for (uint32_t c : {0x3002u, 0xFF0Cu, 0xFF01u, 0xFF1Fu, 0x3001u, 0x300Du, 0xFF1Au, 0xFF1Bu, 0xFF09u, uint32_t('!'),
                       uint32_t('?'), uint32_t(','), uint32_t('.'), uint32_t(')'), uint32_t(':'), uint32_t(';')})
        if (cp == c) return true;
    return false;
}

float measure(const std::string& s, float em) {
    float w = 0;
    for (uint32_t cp : codePoints(s)) w += cp >= 0x2E80 ? em : em * 0.5f;
    return w;
}

std::vector<std::vector<std::string>> csv(const std::string& file, size_t fields) {
    std::ifstream in(kContent + "/streaming/Question/" + file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> row;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, ',');) row.push_back(f);
        if (row.size() >= fields) rows.push_back(row);
    }
    return rows;
}

// What the games write into labels that their scenes leave empty, by scene and label path.
std::map<std::string, std::map<std::string, std::vector<std::string>>> gameTexts() {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> t;
    const std::vector<std::string> quizEnd = {"别灰心，再试试看吧!"};
    t["Game1"]["/Canvas/EndingPanel/Card/Message"] = {"别灰心，再试试看吧!", "恭喜你认出了所有山海经人物!"};
    t["Game2"]["/Canvas/EndingPanel/Card/Message"] = {"别灰心，再试试看吧!", "恭喜你认出了所有山海经神兽!"};
    t["Game3"]["/Canvas/GameOverPanel/Card/Result"] = {"不要灰心", "你真是太棒啦"};
    t["Game3"]["/Canvas/GameOverPanel/Card/Content"] = {"再接再厉，不积跬步无以至千里，要好好加油呀！",
                                                        "恭喜你赢得了比赛！你的知识储备非常丰富，要再接再厉哦！"};
    t["Game4"]["/Canvas/GameOverPanel/Card/Result"] = {"不要灰心", "你真是太棒啦"};
    t["Game4"]["/Canvas/GameOverPanel/Card/Content"] = {"驽马十驾,功在不舍!坚持学习，就是胜利！",
                                                        "恭喜你赢得了比赛！坚持阅读会达成非凡的成就哦！"};
    for (const auto& row : csv("Ques1.csv", 4)) {
        t["Game3"]["/Canvas/Board/Left/QuestionPlate/Question"].push_back(row[0]);
        t["Game3"]["/Canvas/Board/Right/QuestionPlate/Question"].push_back(row[2]);
    }
    int n = 0;
    for (const auto& row : csv("Ques2.csv", 6)) {
        // the numbers run on past 10 in a long game
        t["Game4"]["/Canvas/Board/QuestionCard/Question"].push_back(std::to_string(n++ % 2 ? 12 : 3) + ". " + row[0]);
        const char* letters[] = {"A", "B", "C", "D"};
        for (int k = 0; k < 4; ++k)
            t["Game4"]["/Canvas/Board/Options/Row" + std::string(letters[k]) + "/Plate" + letters[k] + "/Option"]
                .push_back(std::string(letters[k]) + ". " + row[1 + k]);
    }
    return t;
}

bool insideScrollView(const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->parent())
        for (const auto& c : p->components())
            if (std::string(c->typeName()) == "ScrollView") return true;
    return false;
}

TEST(LabelWrap, EveryLabelBreaksAsAReaderExpectsAndFitsItsBox) {
    const auto filled = gameTexts();
    engine::Engine engine;
    std::string error;
    app::WorldOptions wo;
    ASSERT_TRUE(app::setupWorld(engine, wo, error)) << error;
    auto* ui = engine::ui::UiSystem::of(engine);
    ASSERT_NE(ui, nullptr);
    int checked = 0;
    for (const auto& entry : engine.scenes().buildList()) {
        if (entry.path.empty()) continue;
        engine.beginBuild();
        engine::ScreenOrientation orientation = engine::ScreenOrientation::Portrait;
        ASSERT_TRUE(app::loadScene(engine, entry.path, error, &orientation)) << error;
        engine.endBuild();
        engine.setOrientation(orientation);
        std::vector<engine::ui::Text*> labels;
        engine.forEachComponent([&](engine::Component& c) {
            if (auto* t = dynamic_cast<engine::ui::Text*>(&c)) labels.push_back(t);
        });
        for (engine::ui::Text* label : labels) {
            const std::string where = entry.name + " " + label->node().path();
            std::vector<std::string> texts;
            if (!label->text.empty()) texts.push_back(label->text);
            if (auto s = filled.find(entry.name); s != filled.end())
                if (auto l = s->second.find(label->node().path()); l != s->second.end())
                    texts.insert(texts.end(), l->second.begin(), l->second.end());
            const engine::Rect box = ui->layoutRect(label->node());
            const float em = label->fontSize;
            const bool question = label->node().path().find("QuestionPlate/Question") != std::string::npos;
            for (const std::string& text : texts) {
                ++checked;
                SCOPED_TRACE(where + ": \"" + text + "\"");
                if (!label->wrap) {
                    EXPECT_LE(measure(text, em), box.w + 1) << "a label that does not wrap must fit on one line";
                    continue;
                }
                size_t lineCount = 0;
                for (const std::string& para : engine::ui::splitParagraphs(text)) {
                    const auto lines =
                        engine::ui::breakLines(para, box.w, [em](const std::string& s) { return measure(s, em); });
                    lineCount += lines.size();
                    for (size_t i = 0; i < lines.size(); ++i) {
                        const std::string& line = lines[i];
                        const auto cps = codePoints(line);
                        // (a text may begin with a mark of its own, as the duel's end card's ":" does)
                        EXPECT_FALSE(i > 0 && !cps.empty() && closing(cps.front()))
                            << "a line begins with punctuation: " << line;
                        if (question) {
                            EXPECT_LE(cps.size(), 14u) << "too long a line for a question: " << line;
                        }
                    }
                    if (lines.size() >= 2) {
                        int letters = 0;
                        for (uint32_t cp : codePoints(lines.back())) letters += closing(cp) ? 0 : 1;
                        EXPECT_GE(letters, 2) << "one character alone on the last line: " << lines.back();
                    }
                }
                // The game's face draws a line at about 1.22 em; a little slack for the outline.
                if (!insideScrollView(label->node())) {
                    EXPECT_LE(static_cast<float>(lineCount) * em * 1.22f, box.h + em * 0.3f)
                        << lineCount << " line(s) of " << em << " in a box " << box.w << " x " << box.h;
                }
            }
        }
        for (auto& r : engine.sceneRoots()) engine.destroy(r.get());
        engine.tick(0);
    }
    EXPECT_GT(checked, 400) << "the bank texts were found";
}

}  // namespace
