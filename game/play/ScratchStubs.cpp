/*
 * Gives GameBgLayer a plain constructor, init and create, and a GamePlayLayer::create that returns
 * null, so a caller testing the result opens nothing.
 */
#include "game/play/GameBgLayer.h"
#include "game/play/GamePlayLayer.h"
GameBgLayer::GameBgLayer(ruvo::UILayer* owner, int sceneId) : m_pGamePlayLayer(owner), m_nSceneID(sceneId) {}
bool GameBgLayer::init() { return ruvo::UILayer::init(); }
GameBgLayer* GameBgLayer::create(ruvo::UILayer* owner, int sceneId) { auto* l = new GameBgLayer(owner, sceneId); l->init(); l->autorelease(); return l; }
GamePlayLayer* GamePlayLayer::create() { return nullptr; }
