#pragma once
// What the player shares from the settings to invite friends (the share message adds the app's
// name before it and the link after it). "@" marks a line break; two in a row leave an empty line.
inline constexpr const char* SETTINGS_SHARE_TEXT =
    "6人の彼と、リアルタイムでメッセージ。@ドキドキの返信を選んで、あなただけの恋を見つけよう！@@"
    "チャット恋愛ゲーム「Tovelia」で一緒に遊ぼう♪ #Tovelia";
