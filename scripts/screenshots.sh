#!/usr/bin/env bash
# Photographs every menu screen and popup (in English, and a few in German), then a sniper
# mission (its fly-in, briefing, scope, bullet flight and success panel) into docs/screenshots/
# (1280x720); the loading screen's banners are hidden again for the mission's pictures,
# off screen, through the driver's screenshot command. Builds the optimised game first unless
# LONGSHOT is the game to run.
set -euo pipefail
cd "$(dirname "$0")/.."

game=${LONGSHOT:-}
if [ -z "$game" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target longshot
    game=build/release/longshot
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=docs/screenshots
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$game" --data-dir "$data" --now "2026-03-14 09:00:00" --script /dev/stdin <<SCRIPT
tick 1
screenshot $out/splash.png
wait MenuTitle 5
tick 1
screenshot $out/main-menu.png
click SettingsBtn
frames 2
screenshot $out/settings-popup.png
click SettingsPopup/Panel/CloseBtn
click StoreBtn
frames 2
screenshot $out/store-popup.png
set MainParent DiamondManager Diamond 7
click StorePopup/Panel/ExchangeBtn
frames 2
input DiamondIF 10
frames 1
screenshot $out/exchange-popup.png
click ExchangePopup/Panel/CloseBtn
click DailyRewardBtn
frames 2
click DailyRewardPopup/Panel/ClaimBtn
frames 1
screenshot $out/daily-reward-popup.png
click DailyRewardPopup/Panel/CloseBtn
call MainParent EnergyManager PlayGame
click EnergyPlusBtn
frames 2
screenshot $out/energy-popup.png
click EnergyBuyPopup/Panel/CloseBtn
click ExitBtn
frames 2
screenshot $out/exit-popup.png
click ExitPopup/Panel/CloseBtn
click PlayBtn
wait WeaponScreen 5
tick 1
screenshot $out/weapon-screen.png
click WeaponsBtn
click Weapon1
tick 1
screenshot $out/weapon-list.png
click BackBtn
click UpgradeBtn
click MuzzleBtn
tick 1
screenshot $out/upgrade-panel.png
click BackBtn
click NextBtn
wait MissionScreenController 5
tick 1
screenshot $out/mission-screen.png
call MissionScreenController MissionScreenController DamageRecommendedBtnClicked
frames 2
screenshot $out/damage-alert-popup.png
click DamageAlertPopup/Panel/CloseBtn
call MainParent LanguageManager ChangeLanguage 2
load MainMenu
tick 1
screenshot $out/main-menu-de.png
load WeaponScreen
tick 1
screenshot $out/weapon-screen-de.png
load MissionScreen
tick 1
screenshot $out/mission-screen-de.png
call MainParent LanguageManager ChangeLanguage 0
frames 1
click StartBtn
wait LoadingCanvas 5
screenshot $out/loading.png
call MainParent AdmobManager HideAdMobBanner
mission 0 0 0
tick 0.3
screenshot $out/mission.png
tick 10
screenshot $out/briefing.png
click StartBtn
tick 1
slider ZoomSlider 4
aim Target1 head
screenshot $out/scope.png
fire
tick 3
screenshot $out/bullet-flight.png
wait SuccessPanel 30
screenshot $out/success.png
quit
SCRIPT
