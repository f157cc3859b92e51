// A frame shaped like one of the game's quiz screens, built straight as a draw list: background picture,
// back button, timer plate, question, portrait card, four answers, a progress bar, hearts and stars. The
// viewer shows it to check the backend by eye; the present benchmark draws it as its "real scene" load.
// Sprites come from the content folder when it has them; missing ones show the placeholder, as in the game.
#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.h"

namespace platform::sdl {

struct SampleFrameOptions {
    bool portrait = true;
    std::string contentRoot;  // the folder that holds sprites/; empty: solid rectangles only
    int extraLabels = 0;      // more small labels (the benchmark brings the frame to about 30 texts)
    int extraSprites = 0;     // more small sprites (a row of stars per extra)
};

inline engine::render::DrawList makeSampleFrame(const SampleFrameOptions& o) {
    using engine::Color;
    using engine::render::DrawCommand;
    using engine::render::DrawKind;
    using engine::render::TextAlign;
    engine::render::DrawList list;
    list.canvasWidth = o.portrait ? 1080.0f : 1920.0f;
    list.canvasHeight = o.portrait ? 1920.0f : 1080.0f;
    const float W = list.canvasWidth, H = list.canvasHeight;

    auto sprite = [&](const char* rel, float x, float y, float w, float h, Color tint = Color::white()) {
        DrawCommand c;
        c.kind = DrawKind::Sprite;
        c.x = x, c.y = y, c.w = w, c.h = h;
        c.color = tint;
        if (!o.contentRoot.empty() && rel) {
            auto s = std::make_shared<engine::Sprite>();
            s->path = o.contentRoot + "/sprites/" + rel;
            s->name = rel;
            c.sprite = std::move(s);
        }
        list.commands.push_back(std::move(c));
        return &list.commands.back();
    };
    auto text = [&](std::string t, float x, float y, float w, float h, float size, Color color,
                    TextAlign align = TextAlign::MiddleCenter) {
        DrawCommand c;
        c.kind = DrawKind::Text;
        c.x = x, c.y = y, c.w = w, c.h = h;
        c.text = std::move(t);
        c.fontSize = size;
        c.color = color;
        c.align = align;
        list.commands.push_back(std::move(c));
        return &list.commands.back();
    };
    const Color ink = Color::rgb255(0x5B, 0x3A, 0x29), option = Color::rgb255(0x87, 0x4E, 0x32);
    const Color jade = Color::rgb255(15, 227, 128), vermilion = Color::rgb255(0xE2, 0x45, 0x2B);

    sprite(o.portrait ? "bg/bg_portrait.png" : "bg/bg_landscape.png", 0, 0, W, H);
    sprite("ui/btn_back.png", 40, 40, 148, 148);
    sprite("ui/timer_plate.png", W - 340, 48, 300, 130);
    text("60 S", W - 250, 48, 210, 130, 56, vermilion);  // right of the clock drawn on the plate
    // Progress bar: a plate and a fill at 60 %.
    sprite(nullptr, 240, 90, W - 640, 36, ink.withAlpha(0.25f));
    sprite(nullptr, 240, 90, W - 640, 36, jade)->fill = 0.6f;

    const float qTop = 220;
    text("恭喜你认出了所有山海经人物!", 60, qTop, W - 120, 200, 72, ink);
    const float card = o.portrait ? 560.0f : 480.0f;
    const float cardX = o.portrait ? (W - card) / 2 : 140.0f, cardY = qTop + 220;
    sprite("characters/九尾狐.png", cardX, cardY, card, card);
    DrawCommand* caption = text("九尾狐", cardX, cardY + card - 90, card, 80, 48, Color::white());
    caption->outline = 3;
    caption->outlineColor = ink;

    const char* answers[4] = {"九尾狐", "精卫", "应龙", "白泽"};
    for (int i = 0; i < 4; ++i) {
        float x, y, w = 760, h = 150;
        if (o.portrait) {
            x = (W - w) / 2;
            y = cardY + card + 60 + i * 182.0f;
        } else {
            w = 540;
            x = 700 + (i % 2) * (w + 40);
            y = 460 + (i / 2) * 200.0f;
        }
        sprite("ui/option_plate.png", x, y, w, h, i == 0 ? jade : Color::white());
        text(answers[i], x, y, w, h, 52, option);
    }
    for (int i = 0; i < 3; ++i) sprite(i < 2 ? "ui/heart.png" : "ui/heart_empty.png", 240 + i * 90.0f, 140, 72, 64);
    text("第 3 题 / 共 10 题", 40, H - 120, W - 80, 80, 40, ink, TextAlign::LowerRight);
    for (int k = 0; k < o.extraSprites; ++k) {
        const int per = 12;
        sprite("ui/star.png", 40 + (k % per) * ((W - 80) / per), H - 260 - (k / per) * 50.0f, 44, 44,
               Color::white().withAlpha(0.5f + 0.5f * static_cast<float>(k % 2)));
    }
    for (int k = 0; k < o.extraLabels; ++k) {
        const int per = 4;
        text("得分 " + std::to_string(100 + k * 7), 40 + (k % per) * ((W - 80) / per), H - 520 - (k / per) * 44.0f,
             (W - 80) / per, 40, 32, ink, TextAlign::MiddleLeft);
    }
    return list;
}

}  // namespace platform::sdl
