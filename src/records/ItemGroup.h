/*
 * Defines the hidden-item kinds from a single macro list, so that a kind's value is its zero-based
 * place in that list. SPYGLASS_ITEM_GROUPS calls the macro it is given once per name: here it
 * expands into enumerators, and in ItemGroup.cpp it expands again into strings, which keeps value
 * and name in step. Records such as ItemInfo hold the enum, and the strict content reader relies
 * on ToString to refuse numbers that have no member. Adding a kind touches three places: the end
 * of the list, kItemGroupCount, and the static_assert in ItemGroup.cpp that names the last member.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The kind of a hidden item. Content and saved progress refer to kinds by value, so members are
// only ever appended: never reorder or remove one. NONE marks an empty point.
#define SPYGLASS_ITEM_GROUPS(X) \
  X(NONE) X(Traveler) X(Businessman) X(Papers) X(Cat1) X(Leaf) X(Octopus) X(Parrot) X(BlueBird) \
  X(SombreoHat) X(BreadDuck) X(Swimmingfloat) X(Bottle1) X(Radio1) X(Cake1) X(Picture) \
  X(Letter) X(Handbag) X(Slippers) X(Sock) X(Bunny1) X(Rake) X(Wallet) X(Guitar) X(Chest) \
  X(Scarf) X(Shoes1) X(Bag1) X(Butterfly1) X(BowHat) X(Swimfins) X(CustardCake) X(Squirrel) \
  X(News) X(Turtle) X(Ball1) X(Flowerspot) X(Cup1) X(Watermelon) X(Raccoon) X(Gecko) \
  X(SleepDog) X(Crayon) X(Lantern) X(Book) X(HeartBalloon) X(Ribbon) X(Skier) X(Horse) \
  X(Barbell) X(Clock) X(Rocket) X(Electricguitar) X(Console) X(Suitcase) X(Camera) \
  X(Torchflame) X(Beer) X(Helmet) X(Surfboard) X(Sunlounger) X(Rugbyball) X(Swimminggoggles) \
  X(Watermotorbike) X(Doublepaddle) X(Sword) X(FirefighterHelmet) X(Laptop) X(Firehydrant) \
  X(Billiardballs) X(Gun) X(portablelantern) X(headphone) X(Gamemachine) X(hamburger) \
  X(puzzlemat) X(basketball) X(Donut) X(Tabletennisbat) X(Footballhelmet) X(Pizza) X(Chessman) \
  X(Map) X(handflag) X(golfclubs) X(baseballbat) X(Phone) X(binoculars) X(Directionsign) \
  X(tennisracket) X(Cocktail) X(weighingscale) X(skaterboy) X(dumbbell) X(scooter) X(whistle) \
  X(handspeaker) X(Banana) X(owl) X(Bamboo) X(rabbitmask) X(Glove) X(ant) X(Pig) X(wrench) \
  X(dove) X(Kite) X(Bell) X(Lionmask) X(Leaf2) X(Turtle2) X(wheelbarrow) X(fishbucket) \
  X(fishbone) X(Snake) X(Dogmask) X(Fish) X(torch) X(thighmeat) X(threeleafclover) X(carrot) \
  X(baguette) X(bone) X(lightbulb) X(dragonfly) X(pumpkin) X(ring) X(shovel) X(saw) X(shit) \
  X(Frenchfries) X(hotdog) X(Cetipede) X(Bugsample) X(icecream) X(Net) X(Adventurer) X(Ladybug) \
  X(Umbrella) X(Golfball) X(boots) X(candy) X(Squirrel2) X(Duck) X(Butterfly2) X(Octopus2) \
  X(Spider) X(MeltingIcelolly) X(Hose) X(Frog) X(RubbishBin) X(Beenest) X(Raccoon2) X(Apple) \
  X(Bag) X(Bauble) X(Beard) X(Bow) X(Calendar) X(Candle) X(Candy1) X(Cheese) X(Chicken) \
  X(Chimney) X(Snowball) X(coffeebeans) X(Conch) X(EarMuffs) X(Eastereggs) X(Firework) X(Flag) \
  X(floralpattern) X(Flower1) X(Foliage) X(Gemstone) X(Gift) X(Gloves1) X(God) X(Hangingplant) \
  X(Holly) X(Ice) X(Key) X(Lamp) X(Leaf3) X(Leaflets) X(ledsignboard) X(Letter1) X(Mailbox) \
  X(Money) X(Mouse) X(Nest) X(Noelhat) X(Paperplane) X(Pots) X(Powersocket) X(Rabbit) X(Scarf1) \
  X(Signboard) X(Signpost) X(Smallbell) X(Snow) X(Sock1) X(Star) X(Stone) X(Stringlights) \
  X(Totoro) X(vikinghat) X(Wheel) X(Wind) X(Wine) X(Woodrolling) X(woolrool) X(Yogurt) \
  X(teetotum) X(backpack) X(swinfinssport) X(pen) X(sailboat) X(sunglasses) X(flipflops) \
  X(apple1) X(astronauthelmet) X(cupcake) X(Waterbottles) X(gasmask) X(lifevest) X(tennisball) \
  X(target) X(Scarf2) X(Shoes) X(Scuba) X(Helmets1) X(Torch1) X(Cup2) X(pineapple) X(sword1) \
  X(bowling) X(Fish2) X(hammer) X(bracelet) X(cannedfood) X(bread) X(cutsausage) X(shuttlecock) \
  X(SteelCart) X(Metalbucket) X(rake1) X(electriccoil) X(icecream2) X(cravat) X(Cup3) \
  X(popcorn) X(trowel) X(pliers) X(Beer2) X(letter3) X(hat) X(flower3) X(flag3) X(hamburger1) \
  X(Soda) X(Wateringcans) X(Axe) X(Sausage) X(apple3) X(donut2) X(sock3) X(flag4) X(seashell) \
  X(chestnut) X(cream) X(woodenfences) X(shovel1) X(candy2) X(umbrella1) X(tea) X(book1) \
  X(butterfly3) X(flower4) X(kite1) X(letter4) X(hotdog1) X(gloves3) X(chickenthight) \
  X(Spec_Normal_Thief1) X(Spec_Normal_Thief2) X(Spec_Normal_Thief3) X(Spec_Normal_Thief1_nobag) \
  X(Spec_Normal_Thief2_nobag) X(Spec_Normal_Thief3_nobag) X(Spec_Thin_Thief1) \
  X(Spec_Thin_Thief2) X(Spec_Thin_Thief3) X(Spec_Thin_Thief1_nobag) X(Spec_Thin_Thief2_nobag) \
  X(Spec_Thin_Thief3_nobag) X(Spec_normal_long_balloon_bachtuoc) \
  X(Spec_normal_long_balloon_caheo) X(Spec_normal_long_balloon_cam) \
  X(Spec_normal_long_balloon_do) X(Spec_normal_long_balloon_khunglong) \
  X(Spec_normal_long_balloon_ong) X(Spec_normal_long_balloon_sua) \
  X(Spec_normal_long_balloon_tho) X(Spec_normal_long_balloon_tim) \
  X(Spec_normal_long_balloon_vang) X(Spec_normal_long_balloon_voi) \
  X(Spec_normal_long_balloon_xanhmint) X(Spec_normal_short_balloon_bachtuoc) \
  X(Spec_normal_short_balloon_caheo) X(Spec_normal_short_balloon_cam) \
  X(Spec_normal_short_balloon_do) X(Spec_normal_short_balloon_khunglong) \
  X(Spec_normal_short_balloon_ong) X(Spec_normal_short_balloon_sua) \
  X(Spec_normal_short_balloon_tho) X(Spec_normal_short_balloon_tim) \
  X(Spec_normal_short_balloon_vang) X(Spec_normal_short_balloon_voi) \
  X(Spec_normal_short_balloon_xanhmint) X(Spec_thin_long_balloon_bachtuoc) \
  X(Spec_thin_long_balloon_caheo) X(Spec_thin_long_balloon_cam) X(Spec_thin_long_balloon_do) \
  X(Spec_thin_long_balloon_khunglong) X(Spec_thin_long_balloon_ong) \
  X(Spec_thin_long_balloon_sua) X(Spec_thin_long_balloon_tho) X(Spec_thin_long_balloon_tim) \
  X(Spec_thin_long_balloon_vang) X(Spec_thin_long_balloon_voi) \
  X(Spec_thin_long_balloon_xanhmint) X(Spec_thin_short_balloon_bachtuoc) \
  X(Spec_thin_short_balloon_caheo) X(Spec_thin_short_balloon_cam) X(Spec_thin_short_balloon_do) \
  X(Spec_thin_short_balloon_khunglong) X(Spec_thin_short_balloon_ong) \
  X(Spec_thin_short_balloon_sua) X(Spec_thin_short_balloon_tho) X(Spec_thin_short_balloon_tim) \
  X(Spec_thin_short_balloon_vang) X(Spec_thin_short_balloon_voi) \
  X(Spec_thin_short_balloon_xanhmint) X(HPNY_RedEnvelope_1) X(HPNY_Mahjong) X(HPNY_lantern) \
  X(HPNY_firework_1) X(HPNY_tanghulu) X(HPNY_fishwithcoin) X(HPNY_Coin) X(HPNY_BalanceDrum) \
  X(HPNY_Handfans) X(HPNY_Meatbowl) X(HPNY_Spoon) X(HPNY_Carp) X(HPNY_Firecracker) X(HPNY_Kite) \
  X(HPNY_Gold) X(HPNY_firework_2) X(HPNY_winegrourd) X(HPNY_teetotum) X(HPNY_dumplings) \
  X(HPNY_fairypeach) X(HPNY_radish) X(HPNY_Teapot) X(HPNY_bamboosteamer) X(HPNY_drum_1) \
  X(HPNY_chinesehat) X(HPNY_trigrammirror) X(HPNY_umbrella_1) X(HPNY_bunny) X(HPNY_sword) \
  X(HPNY_ChineseKnot) X(HPNY_Umbrella_2) X(HPNY_Dieucay) X(HPNY_Microphone) X(HPNY_fish) \
  X(HPNY_bin) X(HPNY_fruitbox) X(HPNY_shipswheel) X(HPNY_bucket) X(HPNY_Christmastreehanger) \
  X(HPNY_Can_1) X(HPNY_Tire) X(HPNY_Leaflets_1) X(HPNY_Can_2) X(HPNY_Mask_1) X(HPNY_watermelon) \
  X(HPNY_RedEnvelope_2) X(HPNY_Camera) X(HPNY_Vietnamesepithhelmet) X(HPNY_Speaker) \
  X(HPNY_Pothole) X(HPNY_Trafficlight) X(HPNY_bread) X(HPNY_Leaflets_2) X(HPNY_rice) \
  X(HPNY_stone) X(HPNY_chicken) X(HPNY_ball) X(HPNY_grapefruit) X(HPNY_skis) X(HPNY_lotus) \
  X(HPNY_necklace) X(HPNY_Decor) X(HPNY_wings) X(HPNY_lantern_2) X(HPNY_drum_2) X(HPNY_bamboo) \
  X(HPNY_crown) X(HPNY_flipflops) X(HPNY_phone) X(HPNY_flag) X(HPNY_bag) X(HPNY_turtle) \
  X(HPNY_candy) X(HPNY_Handfans_2) X(HPNY_springs) X(HPNY_Nonla) X(HPNY_graffiti) \
  X(HPNY_clover) X(HPNY_Grasshopper) X(HPNY_sock) X(HPNY_chicken_drumstick) \
  X(HPNY_warninglight) X(HPNY_duck_swimfloat) X(HPNY_suicase) X(HPNY_antenna) X(HPNY_ladder) \
  X(HPNY_Pizza) X(HPNY_donut) X(HPNY_Mask_2) X(HPNY_neckbow) X(HPNY_pipesmoking) \
  X(HPNY_giftbox) X(HPNY_Tie) X(HPNY_handspeaker) X(HPNY_ribbon) X(HPNY_balloon) \
  X(HPNY_trafficpole) X(HPNY_hat) X(HPNY_confetti) X(HPNY_birthdayhat) X(HPNY_glasses) \
  X(HPNY_Mask_3) X(Spec_Bendy_1) X(Spec_Bendy_2) X(Spec_Bendy_3) X(Spec_Bendy_4) X(OC_Acorn) \
  X(OC_AlchemyPot) X(OC_Anchor) X(OC_Apple) X(OC_Axe) X(OC_Ball) X(OC_Barrel) X(OC_BBQSkewer) \
  X(OC_BeachSlipper) X(OC_Beard) X(OC_Bee) X(OC_Bell) X(OC_Bone) X(OC_Bomb) X(OC_Broom) \
  X(OC_Butterfly) X(OC_Cactus) X(OC_Candle) X(OC_Candy) X(OC_Cheese) X(OC_CinderellaShoe) \
  X(OC_CoffeeCup) X(OC_Comb) X(OC_Compass) X(OC_ConchShell) X(OC_Conch) X(OC_Coral) X(OC_Crown) \
  X(OC_CrystalBall) X(OC_DiamondRing) X(OC_DragonBall) X(OC_DragonEgg) X(OC_Dreamcatcher) \
  X(OC_DungBeetle) X(OC_Feather) X(OC_Fishbone) X(OC_FlowerCrown) X(OC_FoldingFan) \
  X(OC_FourLeafClover) X(OC_FrenchBread) X(OC_Frog) X(OC_Gem) X(OC_GenieBottle) X(OC_Grape) \
  X(OC_Gudetama) X(OC_Horn) X(OC_IceCream) X(OC_IncrediblesMask) X(OC_Key) X(OC_KnightHelmet) \
  X(OC_Kunai) X(OC_LeafWorm) X(OC_LoveArrow) X(OC_LoveLetter) X(OC_Marijuana) X(OC_MatchStick) \
  X(OC_Meat) X(OC_MedievalBook) X(OC_MedievalScroll) X(OC_MinnieRibbon) X(OC_Mirror) \
  X(OC_Monocular) X(OC_Muffin) X(OC_Mushroom) X(OC_Net) X(OC_NofaceMask) X(OC_Onigiri) \
  X(Oc_Palette) X(OC_Pan) X(OC_Pearl) X(OC_Pineapple) X(OC_PirateHat) X(OC_PlantPot) \
  X(OC_PoisonBottle) X(OC_Rubik) X(OC_RudderWheel) X(OC_Sakipiyo) X(OC_Seal) X(OC_Shovel) \
  X(OC_Skull) X(OC_SpadeCard) X(OC_SpiralPlant) X(OC_SpiritStone) X(OC_Squid) X(OC_Stool) \
  X(OC_StrawHat) X(OC_StrawBerry) X(OC_Sunglass) X(OC_Sunscreen) X(OC_Sushi) \
  X(OC_TreasureChest) X(OC_TribalMask) X(OC_TribalNecklace) X(OC_Unicorn) X(OC_VenusFlytrap) \
  X(OC_WallEBoot) X(OC_WaterGun) X(OC_WaterVessel) X(OC_Watermelon) X(OC_WizardHat) \
  X(NY_3Dglasses) X(NY_alarmclock) X(NY_applebasket) X(NY_bachelorshat) X(NY_backpack) \
  X(NY_badge) X(NY_baseballbat) X(NY_baseballgloves) X(NY_baseball) X(NY_basketball) \
  X(NY_bbqoven) X(NY_beercan) X(NY_beer) X(NY_billboard) X(NY_bird) X(NY_blueberry) X(NY_book) \
  X(NY_bread) X(NY_brushes) X(NY_cake) X(NY_camera) X(NY_CCTV) X(NY_champagne) X(NY_chocolate) \
  X(NY_cinecamera) X(NY_clapperboard) X(NY_clock_1) X(NY_clock_2) X(NY_cocktail) \
  X(NY_computermouse) X(NY_computer) X(NY_cowboyboot) X(NY_crayon) X(NY_crown_1) X(NY_crown_2) \
  X(NY_cupofcoffee) X(NY_cupoftea) X(NY_drum) X(NY_duck) X(NY_fastfood) X(NY_fileshelf) \
  X(NY_filmstrip) X(NY_firehydrant) X(NY_flashlight) X(NY_frenchfries) X(NY_guitarbox) \
  X(NY_guitar) X(NY_hamburger) X(NY_handspeaker) X(NY_handbag) X(NY_hat_1) X(NY_hat_2) \
  X(NY_helmet) X(NY_highheels) X(NY_hotdog) X(NY_icecream) X(NY_iloveNY) X(NY_jamjar) \
  X(NY_laptop) X(NY_magichat) X(NY_magiclamp) X(NY_mask) X(NY_menuboard) X(NY_menu) X(NY_micro) \
  X(NY_milk) X(NY_moneybag) X(NY_money) X(NY_mp3player) X(NY_musicdisc) X(NY_note) \
  X(NY_notebook) X(NY_palette) X(NY_phone) X(NY_picture) X(NY_popcorn) X(NY_pots) X(NY_pretzel) \
  X(NY_radio) X(NY_rubik) X(NY_rugbyball) X(NY_sandwich) X(NY_saxophone) X(NY_signpost) \
  X(NY_smartphone) X(NY_soccerball) X(NY_star) X(NY_UI_StatueofLibertyMini) X(NY_taco) \
  X(NY_teapot) X(NY_teddybear) X(NY_tennisball) X(NY_ticket) X(NY_torch) X(NY_toycar) \
  X(NY_trumpet) X(NY_umbrella) X(NY_whiterabbit) X(NY_wirelessrouter) X(NY_yellowrabbit) \
  X(NY_yogurt) X(TK_3leafclover) X(TK_bamboo) X(TK_bentobox) X(TK_billboards) X(TK_blackcat) \
  X(TK_bonsai) X(TK_bow) X(TK_breadbasket) X(TK_broom) X(TK_cherryblossom) X(TK_cloud) \
  X(TK_crane) X(TK_dango) X(TK_Daruma) X(TK_Dog) X(TK_dorei) X(TK_electricguitar) X(TK_ema) \
  X(TK_flower) X(TK_Fujiicon) X(TK_gachapon) X(TK_gameconsole) X(TK_gamemachine) X(TK_geta) \
  X(TK_glasses) X(TK_hagoita) X(TK_hair) X(TK_hamaya) X(TK_handflag) X(TK_handfan_1) \
  X(TK_handfan_2) X(TK_hat_1) X(TK_hat_2) X(TK_instantnoodle) X(TK_inuhariko) X(TK_Jizostatue) \
  X(TK_juice) X(TK_kagamimochi) X(TK_kanjipicture) X(TK_Kaonashi) X(TK_kasaobake) X(TK_kendama) \
  X(TK_KimonoGirl) X(TK_Kimono) X(TK_Kinchaku) X(TK_KitsuneMask) X(TK_Koicarp) X(TK_Koinobori) \
  X(TK_Kokeshi_1) X(TK_Kokeshi_2) X(TK_kunai) X(TK_lollipop) X(TK_luckybell) \
  X(TK_magicnecklace) X(TK_Manekineko) X(TK_matryoshka) X(TK_mochipounding) X(TK_mochi) \
  X(TK_Ninja) X(TK_nunchaku) X(TK_Octopus) X(TK_Onimask) X(TK_Onigiri) X(TK_Origami) \
  X(TK_panda) X(TK_paperbags) X(TK_paperlantern) X(TK_pinwheel) X(TK_pufferfish) X(TK_ramen) \
  X(TK_ribbon) X(TK_ricebowl) X(TK_robot) X(TK_saketokkuri) X(TK_samuraiarmor) \
  X(TK_samuraikabuto) X(TK_scarecrow) X(TK_shamisen) X(TK_sheath) X(TK_Shimekazari) \
  X(TK_shuriken) X(TK_snack) X(TK_sumo) X(TK_sushi) X(TK_sword) X(TK_Taketombo) X(TK_teapot) \
  X(TK_teetotum) X(TK_temariball) X(TK_teruterubozu) X(TK_Toriigate) X(TK_toro) X(TK_totoro) \
  X(TK_tsuridourou) X(TK_turtle) X(TK_Uchidenokozuchi) X(TK_wood) X(TK_Yakkokites) \
  X(TK_yinyang) X(TK_zenstones) X(LD_angel) X(LD_apple_pie) X(LD_baguette) X(LD_barrel) \
  X(LD_beer) X(LD_bike) X(LD_binoculars) X(LD_blowing_horn) X(LD_book) X(LD_bow_bracelet) \
  X(LD_breakfast) X(LD_briefcase) X(LD_camera) X(LD_candies) X(LD_cat) X(LD_cheese) X(LD_chips) \
  X(LD_cigar) X(LD_coat) X(LD_cocktail) X(LD_coffee_cup) X(LD_compass) X(LD_cowboyboot) \
  X(LD_crisps) X(LD_crown) X(LD_cupcake) X(LD_deerstalker_hat) X(LD_drama_symbol) \
  X(LD_electric_guitar) X(LD_eyeshadow_palette) X(LD_fedora_hat) X(LD_flashlight) X(LD_flats) \
  X(LD_flower_hat) X(LD_glasses) X(LD_globe) X(LD_gloves) X(LD_golfclub) X(LD_grapes) X(LD_gun) \
  X(LD_handcuffs) X(LD_headphones) X(LD_highheel) X(LD_icecream) X(LD_inkbottle) \
  X(LD_jellycake) X(LD_key) X(LD_keyring) X(LD_knight) X(LD_knittingball) X(LD_landline) \
  X(LD_laptop) X(LD_letter) X(LD_lipstick) X(LD_lock) X(LD_locomotivetoy) \
  X(LD_magnifying_glass) X(LD_makeupbrush) X(LD_matchesbox) X(LD_megaphone) X(LD_messengerbag) \
  X(LD_mirror) X(LD_moneybag) X(LD_mortarhat) X(LD_newspaper) X(LD_paper) X(LD_perfumebottle) \
  X(LD_phone) X(LD_pizza) X(LD_pocketwatch) X(LD_presentbox) X(LD_quill) X(LD_rabbit) \
  X(LD_rose) X(LD_scarf) X(LD_schoolcompass) X(LD_scissors) X(LD_shield) X(LD_snowglobe) \
  X(LD_spaghetti) X(LD_stamp) X(LD_stapler) X(LD_streetlamp) X(LD_studylamp) X(LD_suitcase) \
  X(LD_swam) X(LD_sword) X(LD_teacup) X(LD_teapot) X(LD_Queens_guard) X(LD_tobacco_pipe) \
  X(LD_torch) X(LD_trophy) X(LD_vinyldisc) X(LD_violin) X(LD_walkie_talkie) X(LD_walking_stick) \
  X(LD_watermelon) X(LD_wine) X(LD_yorkshire_dog)

// Values come from position alone: NONE is 0, Traveler 1, Businessman 2, Papers 3, Cat1 4.
// Inserting a kind before Cat1 would make Cat1 5, and a document that stores 4 would then silently
// mean the new kind. Renaming a member leaves stored numbers valid but changes the text that
// ToString gives and ParseItemGroup accepts. The fixed int32_t base lets a reader cast any 32-bit
// number before knowing whether it has a member; Reader::Read does so and then tests for an empty
// name. Thus 850 reads as LD_yorkshire_dog, while -1 and 851 are reported as errors and the field
// keeps its value.
enum class ItemGroup : int32_t {
// Puts a comma after each name, the last one included, which C++ allows in an enumerator list. The
// helper exists just for this one expansion and is undefined after it, so it does not reach the
// files that include this header. SPYGLASS_ITEM_GROUPS itself must stay defined, because
// ItemGroup.cpp expands it again with a different helper.
#define SPYGLASS_ITEM_GROUP_MEMBER(name) name,
  // List lines are joined by their closing backslashes before comments are removed. A kind
  // appended on a new line therefore needs a backslash after LD_yorkshire_dog, and a // note
  // inside the list would swallow all the names behind it. A name must be a valid identifier and
  // may appear once, since a repeat is a redefinition error; names that differ only in case count
  // as different. A macro with a member's name, defined before this header, would be substituted
  // here but not in the string table, where # keeps the spelling as written.
  SPYGLASS_ITEM_GROUPS(SPYGLASS_ITEM_GROUP_MEMBER)
#undef SPYGLASS_ITEM_GROUP_MEMBER
};

// One past the highest value: the members run from 0 to 850, NONE included. The number is typed by
// hand, not derived from the list, and it sizes the name table, so it must rise by one with each
// appended kind. If it is too low, the table has more initialisers than room and does not compile.
// If it is too high, the table alone would compile with null entries at its end, and the
// static_assert in ItemGroup.cpp stops that. After one append the count is 852 and the assert must
// name the new member, whose value is 851.
constexpr int32_t kItemGroupCount = 851;

// The member name; "" for a value that is not a member.
const char* ToString(ItemGroup kind);
// Scans the name table from the start, so an unknown name costs 851 comparisons before it gives
// nullopt. The spelling must match the list exactly: "Oc_Palette" is found, "OC_Palette" is not.
// "NONE" is a real match and returns an optional that holds ItemGroup::NONE, so an unknown name
// shows only in the optional being empty. For each member, parsing the text from ToString gives
// the same member back. Content documents do not come this way: Reader takes an enumeration as a
// whole number and reports a kind written as text as an error.
std::optional<ItemGroup> ParseItemGroup(std::string_view name);
