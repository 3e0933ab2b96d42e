#!/usr/bin/env python3
"""Writes the table graphics of the base table skin: the "/table" node of
skins/table/base/res.xml (tables of 2 to 10 seats, seats, players, chips of
the 14 denominations, straight and round time bars, cards) and the pictures
it names. Run from anywhere; it rewrites its own outputs only."""

import math
import os
import re

BASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "base")

RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SUITS = [("c", "#1b1b1b"), ("d", "#c0182b"), ("h", "#c0182b"), ("s", "#1b1b1b")]
COINS = [1, 5, 25, 50, 100, 500, 2000, 10000, 50000, 100000, 500000, 2500000, 10000000, 100000000]
CHIP_COLOURS = ["#f0f0f0", "#d92b2b", "#2b9d3a", "#2b5fd9", "#1b1b1b", "#8e3bd9", "#e8c21f", "#e8871f",
                "#1fc7e8", "#9d6b2b", "#d91f8e", "#6bd91f", "#7f7f7f", "#c9a227"]


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body))


def write(relative, text):
    path = os.path.join(BASE, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def card_cell(x, y, w, h, rank, suit, colour):
    """A card face: rank and suit in its upper half (below a white top edge),
    which is all a seat shows of its cards, and the suit again in the lower
    half; a small card holds its rank and suit in the middle."""
    size = max(9, h // 3)
    if h < 30:
        return ('<g transform="translate(%d,%d)"><rect x="1" y="1" width="%d" height="%d" rx="4" fill="#ffffff" '
                'stroke="#444444"/><text x="%d" y="%d" font-family="Arial" font-size="%d" font-weight="bold" '
                'text-anchor="middle" fill="%s">%s%s</text></g>' % (x, y, w - 2, h - 2, w // 2, h // 2 + size // 3,
                                                                      size, colour, rank, suit))
    return ('<g transform="translate(%d,%d)"><rect x="1" y="1" width="%d" height="%d" rx="4" fill="#ffffff" '
            'stroke="#444444"/><text x="%d" y="%d" font-family="Arial" font-size="%d" font-weight="bold" '
            'text-anchor="middle" fill="%s">%s%s</text><text x="%d" y="%d" font-family="Arial" font-size="%d" '
            'text-anchor="middle" fill="%s" fill-opacity="0.5">%s</text></g>'
            % (x, y, w - 2, h - 2, w // 2, h // 4 + size // 3 + 3, size, colour, rank, suit, w // 2,
               3 * h // 4 + size // 3, size, colour, suit))


def back_cell(x, y, w, h):
    return ('<g transform="translate(%d,%d)"><rect x="1" y="1" width="%d" height="%d" rx="4" fill="#1f3f8f" '
            'stroke="#ffffff" stroke-width="2"/><rect x="5" y="5" width="%d" height="%d" rx="2" fill="none" '
            'stroke="#8fb0ff"/></g>' % (x, y, w - 2, h - 2, w - 10, h - 10))


def card_sheet(w, h):
    """13 faces per suit row, the last column of row 0 the back."""
    cells = []
    for row, (suit, colour) in enumerate(SUITS):
        for column, rank in enumerate(RANKS):
            cells.append(card_cell(column * w, row * h, w, h, rank, suit, colour))
    cells.append(back_cell(13 * w, 0, w, h))
    return svg(14 * w, 4 * h, "\n".join(cells))


def chips_strip():
    cells = []
    for i, colour in enumerate(CHIP_COLOURS):
        cells.append('<g transform="translate(%d,0)"><ellipse cx="12" cy="8" rx="11" ry="7" fill="%s" '
                     'stroke="#ffffff" stroke-width="2" stroke-dasharray="3 3"/></g>' % (i * 24, colour))
    return svg(14 * 24, 16, "\n".join(cells))


# A seat: the avatar (64x64) at the left of the seat's panel, which holds
# the nick, the money, the action label and the time bar. The point of a
# seat is the middle of the two; cards, bets and the dealer button lie
# beside them on the side of the table's centre, so that nothing of a seat
# leaves the 800x560 window or covers another part of it.
AVATAR = 64
PANEL_W, PANEL_H = 104, 76
SEAT_W, SEAT_H = AVATAR + PANEL_W, PANEL_H
TABLE_CENTRE = (400, 280)
SEAT_GAP = 6
# Card rows (width of two and of four cards, height): face-down cards of
# another player, its shown cards and the client's cards, the shown ones
# cut to their upper half.
HIDDEN_ROW = (40, 60, 42)
SHOWN_ROW = (56, 108, 21)
OWN_ROW = (74, 142, 28)
# The ten seat places, clockwise from the client's seat at the bottom
# centre; the lower corners of the window hold the pre-action boxes and the
# bet controls, the upper left one the window's buttons.
SEAT_PLACES = [(400, 518), (224, 416), (88, 300), (88, 212), (224, 100), (400, 42), (576, 100), (712, 212),
               (712, 300), (590, 416)]


def seat_positions():
    """Ten seat places round the table, seat 1 at the bottom centre."""
    return list(SEAT_PLACES)


def seat_side(x, y):
    """Where the table's centre lies from a seat: "up", "down", "left" or
    "right"."""
    dx, dy = TABLE_CENTRE[0] - x, TABLE_CENTRE[1] - y
    if abs(dx) * SEAT_H > abs(dy) * SEAT_W:
        return "right" if dx > 0 else "left"
    return "up" if dy < 0 else "down"


def card_row_place(x, y, row, side):
    """The top left corner of a card row beside the seat; a row to the left
    ends before the seat however many cards it holds, one above or below
    starts a little left of the middle so that four cards stay near it."""
    two, four, height = row
    if side == "up":
        return x - OWN_ROW[0] // 2 - 7, y - SEAT_H // 2 - SEAT_GAP - height
    if side == "down":
        return x - OWN_ROW[0] // 2 - 7, y + SEAT_H // 2 + SEAT_GAP
    if side == "right":
        return x + SEAT_W // 2 + SEAT_GAP, y - height // 2
    return x - SEAT_W // 2 - SEAT_GAP - four, y - height // 2


# A bet's point is the middle of its pile and amount, about this wide.
BET_W = 84


def bet_place(x, y, side):
    """The seat's bet: beyond its card rows, towards the centre."""
    reach = SEAT_GAP + HIDDEN_ROW[2] + 16
    if side == "up":
        return x, y - SEAT_H // 2 - reach
    if side == "down":
        return x, y + SEAT_H // 2 + reach
    reach = SEAT_W // 2 + SEAT_GAP + HIDDEN_ROW[1] + 6 + BET_W // 2
    return (x + reach if side == "right" else x - reach), y


def dealer_place(x, y, side):
    """The dealer button: beside the seat's bet, or beside the card rows of
    a seat at a side, clear of them."""
    if side in ("up", "down"):
        bx, by = bet_place(x, y, side)
        return bx - 50, by
    inner = SEAT_W // 2 + SEAT_GAP + 20
    return (x + inner if side == "right" else x - inner), (y + 37 if y <= TABLE_CENTRE[1] else y - 37)


# Inside the panel (from its top left corner) for each look: the width of
# the nick and money rows, the action label, which takes the size of the
# info balloon behind it (as wide as the panel, so that the longer actions,
# "SHOW CARDS" among them, are read whole), the time bar's seconds (under
# the avatar, or inside the round bar) and the small round bar, in the
# panel's lower right corner under the label.
BALLOON = (PANEL_W - 4, 20)
ROUND_BAR = 20
SEAT_LOOKS = {
    "bar": {"rows": PANEL_W - 4, "action": (2, 38), "time": (-AVATAR, AVATAR, AVATAR, 12)},
    "round": {"rows": PANEL_W - 4, "action": (2, 36),
              "time": (PANEL_W - 2 - ROUND_BAR, PANEL_H - ROUND_BAR + (ROUND_BAR - 12) // 2, ROUND_BAR, 12),
              "ring": (PANEL_W - 2 - ROUND_BAR, PANEL_H - ROUND_BAR)},
}


def seat_definition(seat_id, x, y):
    side = seat_side(x, y)
    player = 1 if seat_id != 1 else 2
    left, top = x - SEAT_W // 2, y - SEAT_H // 2
    hx, hy = card_row_place(x, y, HIDDEN_ROW, side)
    sx, sy = card_row_place(x, y, SHOWN_ROW, side)
    ox, oy = card_row_place(x, y, OWN_ROW, side)
    bx, by = bet_place(x, y, side)
    dx, dy = dealer_place(x, y, side)
    panel = 'x="%d" y="%d" w="%d" h="%d"' % (left + AVATAR, top, PANEL_W, PANEL_H)
    return "\n".join([
        '      <seat id="%d" playerId="%d">' % (seat_id, player),
        '        <pos x="%d" y="%d" w="120" h="80" align="center" valign="middle"/>' % (x, y),
        '        <cards x="%d" y="%d" align="left" valign="top"/>' % (hx, hy),
        '        <showncards x="%d" y="%d" align="left" valign="top"/>' % (sx, sy),
        '        <owncards x="%d" y="%d" align="left" valign="top"/>' % (ox, oy),
        '        <chips x="%d" y="%d" align="center" valign="middle" text-placement="right"/>' % (bx, by),
        '        <ownchips x="%d" y="%d" align="center" valign="middle" text-placement="right"/>' % (bx, by),
        '        <avatar x="%d" y="%d" w="%d" h="%d"/>' % (left, top, AVATAR, AVATAR),
        '        <infoimg %s/>' % panel,
        '        <owninfoimg %s/>' % panel,
        # A place without a size is 100x20: the button's own size centres it.
        '        <dealerbutton x="%d" y="%d" w="24" h="24" align="center" valign="middle"/>' % (dx, dy),
        # The turn mark is a frame round avatar and panel.
        '        <turnmark x="%d" y="%d" w="%d" h="%d" align="center" valign="middle"/>'
        % (x, y, SEAT_W + 8, SEAT_H + 8),
        '        <emptyseatimg %s/>' % panel,
        '        <down-card-angle>-90</down-card-angle>',
        '        <up-card-angle>-90</up-card-angle>',
        seat_bar_places(x, y),
        '      </seat>',
    ])


def layouts():
    """Which seat definitions a table of n seats uses, clockwise from the bottom."""
    chosen = {2: [1, 6], 3: [1, 4, 8], 4: [1, 3, 6, 9], 5: [1, 3, 5, 7, 9], 6: [1, 3, 4, 6, 8, 9],
              7: [1, 2, 4, 5, 7, 8, 10], 8: [1, 2, 3, 4, 6, 8, 9, 10], 9: [1, 2, 3, 4, 5, 7, 8, 9, 10],
              10: list(range(1, 11))}
    out = []
    for n in range(2, 11):
        seats = "".join('<seat id="%d"/>' % i for i in chosen[n])
        out.append('      <table seats="%d" client-seat-id="1"><seats>%s</seats></table>' % (n, seats))
    return "\n".join(out)


def text_node(name, x, y, w, h, size, colour, align="center"):
    """A table text in the box (x, y, w, h): x and y are the box's top-left
    corner whatever the alignment, which only places the text in the box."""
    return ('    <%s><pos x="%d" y="%d" w="%d" h="%d" align="%s" valign="middle"/>'
            '<font face="Arial" size="%d" bold="true" color="%s"/></%s>' % (name, x, y, w, h, align, size, colour, name))


def centred_text_node(name, centre_x, y, w, h, size, colour):
    """A table text whose box of width w is centred on centre_x."""
    return text_node(name, centre_x - w // 2, y, w, h, size, colour)


def player(pid, extra, bar):
    pictures = "".join('<%s><img src="players/%s.svg"/></%s>' % (n, n, n) for n in (
        "active", "active_avatar_bg", "folded", "disconnected", "absent", "frame_default", "turn_mark",
        "empty-seat", "frame_colored", "avatar_mask"))
    look = SEAT_LOOKS["round" if pid == 2 else "bar"]
    bx, by = look["action"]
    bw, bh = BALLOON
    row = '<pos x="2" y="%d" w="%d" h="16" align="center"/>'
    texts = ('<nicktext>' + row % (4, look["rows"]) + '<font face="Arial" size="10" bold="true" '
             'color="#FFFFFF"/></nicktext>'
             '<moneytext>' + row % (20, look["rows"]) + '<font face="Arial" size="10" '
             'color="#F2D16B"/></moneytext>'
             '<actiontext capitalize="true"><pos x="%d" y="%d" w="%d" h="%d" align="center"/>'
             '<font face="Arial" size="9" bold="true" color="#FFFFFF"/></actiontext>' % (bx, by, bw, bh) +
             '<playerstackinblinds>' + row % (20, look["rows"]) + '<font face="Arial" size="10" '
             'color="#F2D16B"/></playerstackinblinds>'
             '<persistent-action-text><pos x="%d" y="%d" w="%d" h="%d" align="center"/><font face="Arial" '
             'size="9" color="#D0D0D0"/></persistent-action-text>' % (bx, by, bw, bh) +
             '<sittingouttext capitalize="true"><pos x="%d" y="%d" w="%d" h="%d" align="center"/>'
             '<font face="Arial" size="10" color="#B0B0B0"/></sittingouttext>' % (bx, by, bw, bh) +
             # The empty seat's and the state texts' places name the middle
             # of their boxes.
             '<empty-seat-text capitalize="true" drawAtSeatPos="true"><pos x="%d" y="30" w="%d" h="16" '
             'align="center"/><font face="Arial" size="10" color="#FFFFFF"/></empty-seat-text>'
             % (PANEL_W // 2, PANEL_W - 4) +
             # Over the avatar, whose picture says the same.
             '<disconnected-seat-text><pos x="%d" y="24" w="%d" h="16" align="center"/><font face="Arial" '
             'size="9" color="#D0D0D0"/></disconnected-seat-text>' % (AVATAR // 2, AVATAR) +
             '<absent-seat-text><pos x="%d" y="24" w="%d" h="16" align="center"/><font face="Arial" size="9" '
             'color="#D0D0D0"/></absent-seat-text>' % (AVATAR // 2, AVATAR) +
             '<player-note><pos x="96" y="-6"/><img src="players/note.svg"/></player-note>'
             '<player-sticker-1><pos x="-14" y="-6"/></player-sticker-1>'
             '<player-sticker-2><pos x="-14" y="18"/></player-sticker-2>'
             '<win-animation><start-pos><pos x="58" y="0"/></start-pos><end-pos><pos x="58" y="-60"/></end-pos>'
             '</win-animation>'
             '<chinese-points-text><pos x="0" y="46" w="116" h="16" align="center"/><font face="Arial" size="10" '
             'bold="true" color="#FFFFFF"/><positive-points color="#3CB371"/><negative-points color="#D92B2B"/>'
             '</chinese-points-text>' + chinese_units_badges())
    return '      <player id="%d"%s>%s%s%s%s<avatar top-on-seat="true"/></player>' % (pid, extra, pictures, texts,
                                                                                 player_extras(), bar)


def other_player_time_bar(kind):
    """The load bar nodes of a player look, placed in the seat's panel: a
    straight bar along its foot with the seconds under the avatar, or a small
    round one with the seconds inside it."""
    tx, ty, tw, th = SEAT_LOOKS[kind]["time"]
    # The seconds' place names the middle of their box.
    time = ('<loadbar_time><pos x="%d" y="%d" w="%d" h="%d" align="center"/><font face="Arial" size="9" '
            'color="#FFFFFF"/></loadbar_time>' % (tx + tw // 2, ty, tw, th))
    if kind == "round":
        rx, ry = SEAT_LOOKS[kind]["ring"]
        return ('<loadbar-props type="round" range="360" angleStart="270" angleProgress="0"/>'
                '<loadbar_bg><img src="players/roundbar_bg.svg"/><pos x="%d" y="%d"/></loadbar_bg>'
                '<loadbar_disconnected src="players/roundbar.svg"/>'
                '<loadbar><img src="players/roundbar.svg"/><pos x="%d" y="%d" w="%d" h="%d"/></loadbar>%s'
                % (rx, ry, rx, ry, ROUND_BAR, ROUND_BAR, time))
    return ('<loadbar-props type="bar"/>'
            '<loadbar_bg><img src="timebar_bg.svg"/><pos x="0" y="62"/></loadbar_bg>'
            '<loadbar_disconnected src="timebar.svg"/>'
            '<loadbar><img src="timebar.svg"/><pos x="2" y="64" w="100" h="6"/></loadbar>' + time)


def round_bar_pictures():
    r = ROUND_BAR // 2
    write("players/roundbar.svg", svg(ROUND_BAR, 2 * ROUND_BAR, "".join(
        '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="3"/>' % (r, r + ROUND_BAR * i, r - 2, c)
        for i, c in enumerate(("#3cb371", "#d92b2b")))))
    write("players/roundbar_bg.svg", svg(ROUND_BAR, ROUND_BAR, '<circle cx="%d" cy="%d" r="%d" fill="none" '
                                                              'stroke="#000000" stroke-opacity="0.5" stroke-width="3"/>'
                                       % (r, r, r - 2)))


def own_player_time_bar(kind):
    """The client's own variant of a look's load bar nodes: the same bar in
    the same places, its seconds in the client's own font."""
    nodes = other_player_time_bar(kind).replace("<loadbar-props", "<own-loadbar-props")
    for name in ("loadbar_bg", "loadbar_disconnected", "loadbar_time", "loadbar"):
        nodes = nodes.replace("<%s>" % name, "<own_%s>" % name).replace("<%s " % name, "<own_%s " % name)
        nodes = nodes.replace("</%s>" % name, "</own_%s>" % name)
    return nodes.replace('<font face="Arial" size="9" color="#FFFFFF"/>',
                         '<font face="Arial" size="10" bold="true" color="#F2D16B"/>')


def player_time_bar(kind):
    """Both variants of a look's load bar nodes: other players' and the
    client's own."""
    return other_player_time_bar(kind) + own_player_time_bar(kind)


def table_node():
    seats = "\n".join(seat_definition(i + 1, x, y) for i, (x, y) in enumerate(seat_positions()))
    return "\n".join([
        '  <table resize="K">',
        window_backgrounds(),
        common_window_controls(),
        info_buttons(),
        '    <tablegraphics>',
        '    <table_bg><img src="table_bg.svg"/></table_bg>',
        '    <felt><img src="felt.svg"/></felt>',
        '    <table><img src="table.svg"/><pos x="0" y="0"/></table>',
        # The frame round the table the player acts at; the scene tints it
        # in the colour the application asks for and shows it only then.
        '    <colored-frame><frame><img src="colored_frame.svg"/><pos x="0" y="0"/></frame></colored-frame>',
        '    <dealerbutton><img src="dealer.svg"/></dealerbutton>',
        table_balloons(),
        '    <widow><pos x="400" y="230" w="220" h="60" align="center" valign="middle"/></widow>',
        centred_text_node("pot-label", 370, 354, 60, 16, 10, "#FFFFFF"),
        centred_text_node("pot-value", 430, 354, 90, 16, 10, "#F2D16B"),
        centred_text_node("rake-label", 370, 370, 60, 14, 9, "#CCCCCC"),
        centred_text_node("rake-value", 430, 370, 90, 14, 9, "#CCCCCC"),
        centred_text_node("table-name", 400, 190, 240, 18, 12, "#E0E0E0"),
        centred_text_node("table-stakes", 400, 208, 240, 16, 10, "#C0C0C0"),
        centred_text_node("table-game-type", 400, 386, 176, 16, 10, "#C0C0C0"),
        text_node("table-info", 12, 12, 260, 16, 9, "#FFFFFF", "left"),
        centred_text_node("table-message", 400, 270, 400, 20, 12, "#FFFFFF"),
        centred_text_node("table-insurance", 400, 226, 240, 14, 9, "#8FD6FF"),
        text_node("insurance-label", 640, 500, 80, 14, 9, "#FFFFFF", "right"),
        text_node("insurance-value", 724, 500, 64, 14, 9, "#8FD6FF", "left"),
        '    <insurance-background><img src="insurance_bg.svg"/><pos x="634" y="496"/></insurance-background>',
        common_time_bar(),
        '    <cards>',
        # The board's point is the top centre of its row of cards: the row
        # (56 high) ends above the pots' piles, centred on the pots' points.
        '      <pos x="400" y="%d" align="center" valign="top"/>' % BOARD_TOP,
        '      <params tablecardspace="4" downcardspace="10" upcardspace="26" own-upcardspace="34" '
        'selected-cards-ledge="10" dividehidden="true" markcombination="true" ' + card_layout_attributes() + '/>',
        '      <second_set cols="14" rows="4"><img src="seat_set.svg"/></second_set>',
        '      <own_second_set cols="14" rows="4"><img src="own_set.svg"/></own_second_set>',
        '      <set cols="14" rows="4"><img src="set.svg"/></set>',
        '      <minicard src="back.svg"/>',
        chinese_card_nodes(),
        '    </cards>',
        '    <chips>',
        '      <imgm cols="14" rows="1"><img src="chips/chips14.svg"/></imgm>',
        '      <chip_shadow src="chips/chip_shadow.svg"/>',
        '      <params chip_v_spacing="3" chip_h_spacing="2" col_v_spacing="6" shadow_v_spacing="2" '
        'animate-with-amounts="true"/>',
        '      <bet-chips><text vSpace="2"><font face="Arial" size="9" bold="true" color="#FFFFFF"/>'
        '<img src="chips/chip_text_bg.svg"/></text></bet-chips>',
        '      <pot-chips><text vSpace="2"><font face="Arial" size="10" bold="true" color="#F2D16B"/></text>'
        '</pot-chips>',
        '      <rake-chips><text vSpace="2"><font face="Arial" size="9" color="#CCCCCC"/></text></rake-chips>',
        '      <rake text-placement="right"><pos x="520" y="338" align="left" valign="middle"/></rake>',
        '      <pots>%s</pots>' % "".join('<pot x="%d" y="%d" align="center" valign="middle"/>' % (x, POT_Y)
                                       for x in (400, 330, 470)),
        '      <rake-chinese text-placement="right"><pos x="520" y="338" align="left" valign="middle"/></rake-chinese>',
        '    </chips>',
        '    <avatars><avatar-min-size w="64" h="64"/><own-avatar-min-size w="64" h="64"/></avatars>',
        '    <tables>',
        layouts(),
        chinese_layouts(),
        '    </tables>',
        '    <seats>',
        seats,
        chinese_seats(),
        '    </seats>',
        '    <players>',
        '      <allintext text="dlg.table.tablegraphics.player.allintext" textcolor="#C30000"/>',
        '      <nocashtext text="dlg.table.tablegraphics.player.nocashtext" textcolor="#C30000"/>',
        '      <chinese-comb-text><font face="Arial" size="9" bold="true" color="#FFFFFF"/></chinese-comb-text>',
        '      <chinese-p2p-result-text><font face="Arial" size="9" color="#FFFFFF"/></chinese-p2p-result-text>',
        '      <chinese-won-result-text><font face="Arial" size="10" bold="true" color="#3CB371"/>'
        '</chinese-won-result-text>',
        '      <chinese-lost-result-text><font face="Arial" size="10" bold="true" color="#D92B2B"/>'
        '</chinese-lost-result-text>',
        default_sticker_node(),
        player(1, "", player_time_bar("bar")),
        player(2, ' templateId="1"', player_time_bar("round")),
        '    </players>',
        chinese_table_nodes(),
        '    </tablegraphics>',
        '  </table>',
    ])


# The window's background under the table, by the name the window asks for:
# a cash table, a tournament table, its final table and a spin-and-go table.
WINDOW_BACKGROUNDS = [("background", "table_window.svg", "#101820", None),
                      ("background_tournament", "table_window_tournament.svg", "#0f1a2e", "#2b5fd9"),
                      ("background_final_tournament", "table_window_final_tournament.svg", "#24121c", "#d4a017"),
                      ("background_spin_and_go", "table_window_spin_and_go.svg", "#1c1230", "#8e3bd9")]


def window_backgrounds():
    return "\n".join('    <img name="%s" src="%s"/>' % (name, src) for name, src, _, _ in WINDOW_BACKGROUNDS)


def window_background_pictures():
    """The window backgrounds; those of the tournament tables carry a band of
    their colour along the top and bottom edges."""
    for _, src, fill, band in WINDOW_BACKGROUNDS:
        body = '<rect width="800" height="560" fill="%s"/>' % fill
        if band:
            body += ('<rect width="800" height="6" fill="%s"/><rect y="554" width="800" height="6" fill="%s"/>'
                     % (band, band))
        write(src, svg(800, 560, body))


def default_sticker_node():
    """The sticker drawn for a player's sticker whose own picture the client
    does not have."""
    return '      <player-sticker-default><img src="players/sticker_default.svg"/></player-sticker-default>'


def default_sticker_picture():
    write("players/sticker_default.svg", svg(20, 20, '<circle cx="10" cy="10" r="9" fill="#e8871f" '
                                                   'stroke="#ffffff" stroke-width="2"/>'))


# The board row from BOARD_TOP, 56 high; the pot piles (chips and their
# amount, up to about 60 high) centred on POT_Y below it.
BOARD_TOP = 230
POT_Y = 322


BALLOONS = [("pa.fold", "#7f7f7f"), ("pa.check", "#3cb371"), ("pa.call", "#2b5fd9"), ("pa.bet", "#e8871f"),
            ("pa.raise", "#d92b2b")]


def seat_bar_places(x, y):
    """At the foot of the seat's panel, over its time bar (the bars show when
    no turn runs): the win chance bar and the combination bars with their
    texts; over the seat: the chat popups, inside the window."""
    px = x - SEAT_W // 2 + AVATAR + PANEL_W // 2
    foot = y + SEAT_H // 2 - 16
    return "".join([
        '        <win-chance-bar x="%d" y="%d" w="100" h="8" align="center"/>' % (px, foot),
        '<win-chance-bar-seat-text x="%d" y="%d" w="100" h="12" align="center"/>' % (px, foot - 12),
        '<player-combination-one-bar x="%d" y="%d" w="100" h="14" align="center"/>' % (px, foot),
        '<player-combination-one-bar-seat-text x="%d" y="%d" w="100" h="14" align="center" valign="middle"/>'
        % (px, foot + 7),
        '<player-combination-two-bar x="%d" y="%d" w="50" h="14" align="center"/>' % (px - 25, foot),
        '<player-combination-two-bar-seat-text x="%d" y="%d" w="50" h="14" align="center" valign="middle"/>'
        % (px - 25, foot + 7),
        '<chat-msg-popup-text-1 x="%d" y="%d" w="140" h="40" align="center" valign="middle"/>' % (x, y),
        '<chat-msg-popup-img-1 x="%d" y="%d" w="150" h="50" align="center" valign="middle"/>' % (x, y),
    ])


def player_extras():
    """The bars, the share prize type, the insurance shield and claim text and
    the info balloons of a player look."""
    font = '<font face="Arial" size="9" bold="true" color="#FFFFFF"/>'
    balloons = "".join('<balloon type="%s" x="58" y="-30" align="center" valign="bottom"/>' % action
                       for action, _ in BALLOONS[:3])
    return "".join([
        '<win-chance-bar><img src="players/win_chance_bar.svg"/></win-chance-bar>',
        '<win-chance-bar-seat-text>%s</win-chance-bar-seat-text>' % font,
        '<player-combination-one-bar><img src="players/combination_bar.svg"/></player-combination-one-bar>',
        '<player-combination-one-seat-text>%s</player-combination-one-seat-text>' % font,
        '<win-player-combination-one-bar><img src="players/win_combination_bar.svg"/></win-player-combination-one-bar>',
        '<share-prize-type><pos x="58" y="-18" w="80" h="14" align="center"/>%s</share-prize-type>' % font,
        '<insurance-shield><pos x="-18" y="40"/><img src="players/insurance_shield.svg"/>'
        '<img-anim src="players/insurance_shield_anim.svg"/></insurance-shield>',
        '<insurance-claim-text><pos x="58" y="62" w="116" h="14" align="center"/>%s</insurance-claim-text>' % font,
        # A balloon without a type places every other action; a single
        # "infoballoon" beside the container would not be read.
        '<infoballoons>%s<balloon x="58" y="-30" align="center" valign="bottom"/></infoballoons>' % balloons,
        '<ratings><pos x="4" y="4"/><imgm cols="5" rows="2"><img src="players/ratings.svg"/></imgm></ratings>',
        '<level-image><pos x="96" y="4"/><levels><icons cols="1" rows="%d"><img src="players/levels.svg"/></icons>'
        '<rows>%s</rows></levels></level-image>' % (len(LEVELS), "".join('<row code="%s"/>' % code
                                                                          for code, _ in LEVELS)),
    ])


LEVELS = [("bronze", "#cd7f32"), ("silver", "#c0c0c0"), ("gold", "#ffd700"), ("platinum", "#e5e4e2")]


def table_balloons():
    """The info balloon pictures of the player actions, and the one of all
    the others."""
    return ('    <infoballoons>%s<balloon src="balloons/balloon.svg"/></infoballoons>' %
            "".join('<balloon type="%s" src="balloons/%s.svg"/>' % (action, action[3:]) for action, _ in BALLOONS))


def balloon_picture(colour):
    """An action label's balloon, as large as the label (BALLOON)."""
    w, h = BALLOON
    return svg(w, h, '<path d="M3 1 H%d Q%d 1 %d 3 V%d Q%d %d %d %d H%d L%d %d L%d %d H3 Q1 %d 1 %d V3 Q1 1 3 1 Z" '
                     'fill="%s" stroke="#ffffff" stroke-width="1.5"/>'
               % (w - 3, w - 1, w - 1, h - 7, w - 1, h - 5, w - 3, h - 5, w // 2 + 5, w // 2, h - 1, w // 2 - 5,
                  h - 5, h - 5, h - 7, colour))


def player_extra_pictures():
    write("players/win_chance_bar.svg", svg(100, 8, '<rect width="100" height="8" rx="4" fill="#2b5fd9"/>'))
    write("players/combination_bar.svg", svg(110, 14, '<rect width="110" height="14" rx="7" fill="#000000" '
                                                      'fill-opacity="0.6"/>'))
    write("players/win_combination_bar.svg", svg(110, 14, '<rect width="110" height="14" rx="7" fill="#c9a227"/>'))
    write("players/insurance_shield.svg", svg(18, 20, '<path d="M9 1 L17 4 V10 Q17 16 9 19 Q1 16 1 10 V4 Z" '
                                                      'fill="#8fd6ff" stroke="#1b4f72"/>'))
    write("players/insurance_shield_anim.svg", svg(36, 20, '<path d="M9 1 L17 4 V10 Q17 16 9 19 Q1 16 1 10 V4 Z" '
                                                           'fill="#8fd6ff"/><path d="M27 1 L35 4 V10 Q35 16 27 19 '
                                                           'Q19 16 19 10 V4 Z" fill="#ffffff"/>'))
    # Ratings: one to five stars, dim on the first row and bright on the second.
    stars = []
    for row, colour in enumerate(("#806000", "#f2d16b")):
        for count in range(5):
            stars.append('<g transform="translate(%d,%d)">%s</g>' % (count * 40, row * 8, "".join(
                '<circle cx="%d" cy="4" r="3" fill="%s"/>' % (4 + 8 * i, colour) for i in range(count + 1))))
    write("players/ratings.svg", svg(200, 16, "".join(stars)))
    write("players/levels.svg", svg(14, 14 * len(LEVELS), "".join(
        '<circle cx="7" cy="%d" r="6" fill="%s" stroke="#000000"/>' % (7 + 14 * i, colour)
        for i, (_, colour) in enumerate(LEVELS))))
    for action, colour in BALLOONS:
        write("balloons/%s.svg" % action[3:], balloon_picture(colour))
    write("balloons/balloon.svg", balloon_picture("#404040"))


def rummy_table_node():
    """The rummy table: the poker table's layout with the decks, slots, joker
    and the hints of a practice table."""
    text = table_node().replace('  <table resize="K">', '  <table_rummy resize="K">', 1)
    text = text[:text.rindex("  </table>")] + "  </table_rummy>"
    font = '<font face="Arial" size="10" bold="true" color="#FFFFFF"/>'
    hint = '<font face="Arial" size="9" color="#F2D16B"/>'
    extras = "\n".join([
        '    <cards-expand x="400" y="395" w="520" h="60" align="center" valign="middle"/>',
        '    <wild-joker x="330" y="250" align="center" valign="middle"/>',
        '    <closed-deck x="400" y="250" align="center" valign="middle"/>',
        '    <opened-deck><img src="rummy/slot.svg"/><pos x="470" y="250" align="center" valign="middle"/></opened-deck>',
        '    <finish-slot><img src="rummy/slot.svg"/><pos x="540" y="250" align="center" valign="middle"/></finish-slot>',
        '    <new-group-slot><img src="rummy/slot.svg"/></new-group-slot>',
        # A text's x is its box's left edge: the labels and hints below are
        # centred on their piles and plates.
        '    <finish-slot-label><pos x="%d" y="292" w="80" h="14" align="center"/>%s</finish-slot-label>' % (540 - 40, font),
        '    <new-group-slot-label><pos x="400" y="512" w="120" h="14" align="center"/>%s</new-group-slot-label>'
        % font,
        '    <opened-deck-label><pos x="%d" y="292" w="80" h="14" align="center"/>%s</opened-deck-label>' % (470 - 40, font),
        '    <closed-deck-frame><img src="rummy/frame.svg"/><pos x="400" y="250" align="center" valign="middle"/>'
        '</closed-deck-frame>',
        '    <opened-deck-frame><img src="rummy/frame.svg"/><pos x="470" y="250" align="center" valign="middle"/>'
        '</opened-deck-frame>',
        '    <finish-slot-frame><img src="rummy/frame.svg"/><pos x="540" y="250" align="center" valign="middle"/>'
        '</finish-slot-frame>',
        '    <practice>'
        '<joker-bg><img src="rummy/hint_bg.svg"/><pos x="330" y="200" align="center"/></joker-bg>'
        '<closed-deck-bg><img src="rummy/hint_bg.svg"/><pos x="400" y="200" align="center"/></closed-deck-bg>'
        '<opened-deck-bg><img src="rummy/hint_bg.svg"/><pos x="470" y="200" align="center"/></opened-deck-bg>'
        '<finish-slot-bg><img src="rummy/hint_bg.svg"/><pos x="540" y="200" align="center"/></finish-slot-bg>'
        '<valid-group><img src="rummy/valid.svg"/><pos x="0" y="427" w="80" h="4" align="center"/><card-group-text>'
        '<pos x="0" y="6" w="80" h="14" align="center"/>%s</card-group-text></valid-group>' % hint +
        '<invalid-group><img src="rummy/invalid.svg"/><pos x="0" y="427" w="80" h="4" align="center"/>'
        '<card-group-text><pos x="0" y="6" w="80" h="14" align="center"/>%s</card-group-text></invalid-group>' % hint +
        ''.join('<%s-text><pos x="%d" y="186" w="66" h="28" align="center"/>%s</%s-text>' % (name, x - 33, hint, name)
                for name, x in (("joker", 330), ("closed-deck", 400), ("opened-deck", 470), ("finish-slot", 540))) +
        '</practice>',
    ])
    text = text.replace("    </cards>", rummy_card_nodes() + "\n    </cards>", 1)
    # Thirteen face-down cards a seat stay clear of the piles.
    text = text.replace('downcardspace="10"', 'downcardspace="4"', 1)
    text = rummy_scores(text)
    return text.replace("    </tablegraphics>", extras + "\n    </tablegraphics>")


def rummy_scores(text):
    """Each rummy seat's score on a badge at the top right corner of its
    avatar, beside the panel (the empty seat's picture lies on the panel)."""
    def place(match):
        x, y = int(match.group(1)) - 14, int(match.group(2)) + 8
        return ('        <rummy-units x="%d" y="%d" align="center" valign="middle"/>'
                '<rummy-units-seat-text x="%d" y="%d" w="28" h="16" align="center" valign="middle"/>\n%s'
                % (x, y, x, y, match.group(0)))
    text = re.sub(r'        <emptyseatimg x="(-?\d+)" y="(-?\d+)"', place, text)
    look = ('<rummy-units><img src="rummy/score_bg.svg"/></rummy-units><rummy-units-seat-text><font face="Arial" '
            'size="9" bold="true" color="#101820"/></rummy-units-seat-text>')
    return text.replace('<avatar top-on-seat="true"/></player>', look + '<avatar top-on-seat="true"/></player>')


def rummy_card_nodes():
    """The faces of the printed joker and of the mark on wild cards, in the
    card face skin."""
    return "\n".join([
        '      <jokercard><img src="joker.svg"/></jokercard>',
        '      <jokermask><img src="joker_mask.svg"/></jokermask>',
    ])


def rummy_card_pictures():
    write("Cards/face/base/joker.svg", svg(40, 56, '<rect x="0.5" y="0.5" width="39" height="55" rx="4" '
                                                   'fill="#ffffff" stroke="#333333"/><text x="20" y="33" '
                                                   'font-family="Arial" font-size="11" font-weight="bold" '
                                                   'text-anchor="middle" fill="#b22222">JOKER</text>'))
    write("Cards/face/base/joker_mask.svg", svg(40, 56, '<rect x="0" y="0" width="40" height="56" rx="4" '
                                                        'fill="#f2d16b" fill-opacity="0.35"/>'))


def rummy_pictures():
    write("rummy/slot.svg", svg(44, 60, '<rect x="1" y="1" width="42" height="58" rx="5" fill="none" '
                                        'stroke="#ffffff" stroke-width="2" stroke-dasharray="4 3"/>'))
    write("rummy/frame.svg", svg(48, 64, '<rect x="1" y="1" width="46" height="62" rx="6" fill="none" '
                                         'stroke="#f2d16b" stroke-width="2"/>'))
    write("rummy/hint_bg.svg", svg(70, 32, '<rect width="70" height="32" rx="6" fill="#000000" fill-opacity="0.7"/>'))
    write("rummy/valid.svg", svg(80, 4, '<rect width="80" height="4" rx="2" fill="#3cb371"/>'))
    write("rummy/invalid.svg", svg(80, 4, '<rect width="80" height="4" rx="2" fill="#d92b2b"/>'))
    write("rummy/score_bg.svg", svg(28, 16, '<rect width="28" height="16" rx="8" fill="#f2d16b"/>'))


def common_time_bar():
    """The table-wide turn time bar under the pot, with its seconds."""
    return "\n".join([
        '    <common_loadbar-props type="bar"/>',
        '    <common_loadbar_bg><img src="timebar_bg.svg"/><pos x="348" y="378"/></common_loadbar_bg>',
        '    <common_loadbar><img src="timebar.svg"/><pos x="350" y="380" w="100" h="6"/></common_loadbar>',
        '    <common_loadbar_time><pos x="400" y="388" w="60" h="14" align="center"/>'
        '<font face="Arial" size="9" color="#FFFFFF"/></common_loadbar_time>',
    ])


def card_layout_attributes():
    """The fan, ledge and stacking settings of the seats' cards."""
    return ('cards-ledge="10" winning-combination-cards-ledge="6" upcard-angle-between="0" '
            'own-upcard-angle-between="0" cards-angle-alignment="center" top-on-seat="false" '
            'shown-top-on-seat="false"')


MINI_W = 12
MINI_H = 16


def chinese_card_nodes():
    """Open-face Chinese poker: the seat sets, where the undistributed and the
    discarded cards lie, the display of the cards left in the deck and the
    marker of the picked card."""
    return "\n".join([
        '      <second_set_chinese cols="14" rows="4"><img src="seat_set.svg"/></second_set_chinese>',
        '      <own_second_set_chinese cols="14" rows="4"><img src="own_set.svg"/></own_second_set_chinese>',
        '      <cards-expand-chinese x="400" y="470" w="420" h="56" align="center" valign="middle" max-w="420"/>',
        '      <discard-cards-chinese x="560" y="470" align="left" valign="middle"/>',
        '      <chinese-leaved-cards cols="14" rows="4" hideOnFourSeatsTable="true"><img src="mini_set.svg"/>'
        '<pos x="600" y="24" w="%d" h="%d" abs="true"/>' % (13 * MINI_W, 4 * MINI_H) +
        '<background><img src="deck_bg.svg"/><pos x="-6" y="-6"/></background>'
        '<suit_background><img src="suit_bg.svg"/><pos x="0" y="0"/></suit_background></chinese-leaved-cards>',
        '      <undistributed_card_selector><img src="selector.svg"/></undistributed_card_selector>',
    ])


def chinese_layouts():
    """Open-face tables seat two to four players."""
    out = []
    for n in range(2, 5):
        ids = sorted({round(i * 10 / n) % 10 + 1 for i in range(n)})
        seats = "".join('<seat id="%d"/>' % i for i in ids)
        out.append('      <table_chinese seats="%d" client-seat-id="1"><seats>%s</seats></table_chinese>' % (n, seats))
    return "\n".join(out)


def chinese_seats():
    """The seats of the open-face layouts, at the places of the others; the
    client's seat moves to the bottom left, so that its rows and the cards
    it still places lie free on the felt."""
    out = []
    for i, (x, y) in enumerate(seat_positions()):
        if i == 0:
            x, y = CHINESE_CLIENT_SEAT
        text = seat_definition(i + 1, x, y).replace("<seat id=", "<seat_chinese id=")
        text = "\n".join(line for line in text.split("\n") if "<showncards " not in line and "<owncards " not in line)
        out.append(text.replace("      </seat>", chinese_seat_places(i + 1, x, y) + "\n      </seat_chinese>"))
    return "\n".join(out)


CHINESE_CLIENT_SEAT = (110, 500)
# Seat card cells of other players and of the client (seat_set.svg, own_set.svg).
CHINESE_CARD = {"other": (30, 42), "own": (40, 56)}
# Where the three rows of a seat lie (their centre), by seat id; the other
# seats towards the table's centre.
CHINESE_ROWS = {1: (400, 335), 3: (225, 330), 4: (225, 200), 6: (400, 178), 8: (575, 200), 9: (575, 330)}
CHINESE_UNPLACED = {1: (400, 470), 3: (225, 420), 4: (225, 95), 6: (590, 65), 8: (575, 95), 9: (575, 420)}
CHINESE_RESULTS = {1: (520, 500, "left", "middle"), 3: (10, 440, "left", "top"), 4: (10, 20, "left", "top"),
                   6: (220, 65, "right", "middle"), 8: (790, 20, "right", "top"), 9: (790, 440, "right", "top")}
UNITS_BADGE = (28, 14)


def chinese_seat_places(seat_id, x, y):
    """Rows, grid, unplaced and discarded cards, head-to-head results and the
    units badges of a Chinese seat."""
    cx, cy = CHINESE_ROWS.get(seat_id, (round(x + (400 - x) * 0.45), round(y + (280 - y) * 0.45)))
    ux, uy = CHINESE_UNPLACED.get(seat_id, (x, y + 62))
    rx, ry, ralign, rvalign = CHINESE_RESULTS.get(seat_id, (x, y + 60, "center", "top"))
    centred = 'align="center" valign="middle"'
    out = [
        '        <showncards x="%d" y="%d" %s/>' % (cx, cy, centred),
        '        <owncards x="%d" y="%d" %s/>' % (cx, cy, centred),
        '        <grid x="%d" y="%d" %s/><owngrid x="%d" y="%d" %s/>' % (cx, cy, centred, cx, cy, centred),
        '        <cards-open-face x="%d" y="%d" %s/>' % (ux, uy, centred),
        ('        <discard-cards x="%d" y="%d" align="left" valign="middle"/>' % (x + 64, y) if x <= 400 else
         '        <discard-cards x="%d" y="%d" align="right" valign="middle"/>' % (x - 64, y)),
        '        <chinese-results x="%d" y="%d" align="%s" valign="%s"/>' % (rx, ry, ralign, rvalign),
    ]
    rows = ("front", "middle", "back")
    for prefix, kind in (("", "other"), ("own-", "own")):
        w, h = CHINESE_CARD[kind]
        half = 5 * w // 2
        # The badges stand beside the rows on the side away from the seat.
        right = x <= 400 or seat_id == 1
        for r, row in enumerate(rows):
            middle = cy - 3 * h // 2 + r * h + h // 2
            if right:
                hand, bonus, align = cx + half + 4, cx + half + 8 + UNITS_BADGE[0], "left"
            else:
                hand, bonus, align = cx - half - 4, cx - half - 8 - UNITS_BADGE[0], "right"
            out.append('        <%schinese-%s-hand-points x="%d" y="%d" align="%s" valign="middle"/>'
                       % (prefix, row, hand, middle, align))
            out.append('        <%schinese-%s-hand-bonus-points x="%d" y="%d" align="%s" valign="middle"/>'
                       % (prefix, row, bonus, middle, align))
        out.append('        <%schinese-hand-extra-points x="%d" y="%d" align="center" valign="top"/>'
                   % (prefix, cx, cy + 3 * h // 2 + 4))
    return "\n".join(out)


def chinese_units_badges():
    """The money text of Chinese seats, and the badges of the units a row won
    or lost, its bonus and the extra units, with the number centred on them."""
    money = ('<chinese-moneytext><pos x="0" y="30" w="116" h="16" align="center"/><font face="Arial" size="10" '
             'color="#F2D16B"/></chinese-moneytext>')
    font = '<font face="Arial" size="8" bold="true" color="#FFFFFF"/>'
    text = '<pos x="%d" y="%d" w="%d" h="%d" align="center" valign="middle"/>' % (
        UNITS_BADGE[0] // 2, UNITS_BADGE[1] // 2, UNITS_BADGE[0], UNITS_BADGE[1])
    kinds = "".join('<%s>%s</%s>' % (sign, "".join('<%s><img src="chinese/units_%s.svg"/>%s%s</%s>'
                                                   % (kind, sign, font, text, kind)
                                                   for kind in ("hand", "bonus", "extra")), sign)
                    for sign in ("positive", "negative"))
    return money + '<chinese-hand-points-info>%s</chinese-hand-points-info>' % kinds


CHINESE_RESULTS_SIZE = (150, 8, 4)  # width, horizontal and vertical margins
CHINESE_RESULTS_LINE = 18


def chinese_table_nodes():
    """The grids behind the rows, the badges under a row's combination name
    and the head-to-head results panels."""
    w, hm, vm = CHINESE_RESULTS_SIZE
    return "\n".join([
        '    <grid><img src="chinese/grid_own.svg"/></grid>',
        '    <grid-inactive><img src="chinese/grid_own_inactive.svg"/></grid-inactive>',
        '    <opponent_grid><img src="chinese/grid_opponent.svg"/></opponent_grid>',
        '    <combination><img src="chinese/combination.svg"/></combination>',
        '    <owncombination><img src="chinese/owncombination.svg"/></owncombination>',
        '    <chinese_results_margin><pos x="0" y="0" w="%d" h="%d"/></chinese_results_margin>' % (hm, vm),
    ] + ['    <chinese-results-%d-%s><img src="chinese/results_%d.svg"/></chinese-results-%d-%s>'
         % (n, "opponent" if n == 1 else "opponents", n, n, "opponent" if n == 1 else "opponents")
         for n in (1, 2, 3)])


def chinese_pictures():
    def grid(kind, stroke):
        cw, ch = CHINESE_CARD[kind]
        width, height = 5 * cw + 4, 3 * ch + 4
        cells = "".join('<rect x="%d" y="%d" width="%d" height="%d" rx="3" fill="none" stroke="%s"/>'
                        % (2 + (c + (1 if r == 0 else 0)) * cw, 2 + r * ch, cw, ch, stroke)
                        for r in range(3) for c in range(3 if r == 0 else 5))
        return svg(width, height, '<rect width="%d" height="%d" rx="6" fill="#000000" fill-opacity="0.25"/>%s'
                   % (width, height, cells))
    write("chinese/grid_own.svg", grid("own", "#f2d16b"))
    write("chinese/grid_own_inactive.svg", grid("own", "#8fb0ff"))
    write("chinese/grid_opponent.svg", grid("other", "#8fb0ff"))
    write("chinese/combination.svg", svg(5 * 30, 12, '<rect width="150" height="12" fill="#000000" '
                                                     'fill-opacity="0.7"/>'))
    write("chinese/owncombination.svg", svg(5 * 40, 14, '<rect width="200" height="14" fill="#000000" '
                                                        'fill-opacity="0.7"/>'))
    for sign, colour in (("positive", "#2b9d3a"), ("negative", "#c0182b")):
        write("chinese/units_%s.svg" % sign, svg(UNITS_BADGE[0], UNITS_BADGE[1], '<rect width="%d" height="%d" '
                                                 'rx="7" fill="%s"/>' % (UNITS_BADGE[0], UNITS_BADGE[1], colour)))
    w, hm, vm = CHINESE_RESULTS_SIZE
    for n in (1, 2, 3):
        height = 2 * vm + (n + 1) * CHINESE_RESULTS_LINE
        write("chinese/results_%d.svg" % n, svg(w, height, '<rect width="%d" height="%d" rx="6" fill="#101820" '
                                                'fill-opacity="0.85" stroke="#f2d16b"/>' % (w, height)))


def chinese_card_pictures():
    write("Cards/face/base/mini_set.svg", card_sheet(MINI_W, MINI_H))
    write("Cards/face/base/deck_bg.svg", svg(13 * MINI_W + 12, 4 * MINI_H + 12,
                                             '<rect width="%d" height="%d" rx="6" fill="#000000" '
                                             'fill-opacity="0.55"/>' % (13 * MINI_W + 12, 4 * MINI_H + 12)))
    write("Cards/face/base/suit_bg.svg", svg(13 * MINI_W, MINI_H, '<rect width="%d" height="%d" fill="#ffffff" '
                                                                  'fill-opacity="0.12"/>' % (13 * MINI_W, MINI_H)))
    write("Cards/face/base/selector.svg", svg(44, 60, '<rect x="2" y="2" width="40" height="56" rx="5" '
                                                      'fill="none" stroke="#f2d16b" stroke-width="3"/>'))


def player_picture(fill, stroke):
    return svg(PANEL_W, PANEL_H, '<rect x="2" y="2" width="%d" height="%d" rx="12" fill="%s" stroke="%s" '
                                 'stroke-width="3"/>' % (PANEL_W - 4, PANEL_H - 4, fill, stroke))


def turn_mark_picture():
    """The turn mark: a frame just outside avatar and panel, so that it hides
    nothing of the seat nor the cards beside it."""
    w, h = SEAT_W + 8, SEAT_H + 8
    return svg(w, h, '<rect x="2" y="2" width="%d" height="%d" rx="14" fill="none" stroke="#f2d16b" '
                     'stroke-width="3"/>' % (w - 4, h - 4))


# The controls every table window shares (lobby, menu, replay, chat input,
# action buttons and the rest), as "/table" carries them: node, kind and
# place. Hidden ones (sit-out, rebuy, tournament and prize-sharing controls)
# are shown by the window when they apply; they sit where they would show.
COMMON_BUTTON = '<img src="controls/button.svg" hasHot="true" hasDisabled="true"/><font face="Arial" size="10" bold="true" color="#FFFFFF"/>'
COMMON_ICON = '<img src="controls/icon_button.svg" hasHot="true" hasDisabled="true"/>'
COMMON_CHECK = '<img src="controls/checkbox.svg"/><font face="Arial" size="9" color="#FFFFFF"/><top-left-text-offset x="20" y="1"/>'
COMMON_LABEL = '<font face="Arial" size="9" color="#FFFFFF"/>'


# Where the controls lie clear of the seats at every table size: the
# window's buttons in rows from TOP_ROW at the top left, above the upper
# left seat's frame and left of the top seat's; the option boxes in the
# lower left corner, a narrow column left of the side seats' frames and a
# wider one under the lower left seat, over the chat edit; the boxes of the
# moves chosen in advance where the action buttons and the bet controls
# lie, which they never show with.
TOP_ROW = 30
CHAT = (140, 532, 140, 24)
OPTION_COLUMNS = [(8, 344, 126, 12), (140, 460, 170, 4)]
OPTION_BOX_H = 17
OPTION_BOXES = [
    # The narrow column, under the wait-for-big-blind help.
    None, "chkwaitbb", "chk-run-it-twice", "chk-insurance", "chk-straddle", "chk-no-straddle", "chk-bank-up",
    "chk-auto-discard", "chk-auto-rebuy", "chk-auto-rebuy2x", "chk-auto-addon", None,
    # The wider column, for the longer texts.
    "chkblind", "chkante", "chksitoutnextbb", "chkmuck",
]
PRE_ACTION_BOXES = ["chkcheckfold", "chkfold", "chkcheckcall", "chkcheckcallany", "chkbetraise", "chkbetraiseany",
                    "chkstandpat"]
PRE_ACTION_AREA = (500, 460, 148, 19)


def option_box_place(name):
    """The place (x, y, w, h) of an option box in its column."""
    index = OPTION_BOXES.index(name)
    for x, y, w, rows in OPTION_COLUMNS:
        if index < rows:
            return x, y + index * OPTION_BOX_H, w, OPTION_BOX_H
        index -= rows
    raise ValueError(name)


def check_box_place(name):
    """The place of a poker check box: a move chosen in advance in two
    columns where the action buttons lie, an option in its column."""
    if name in PRE_ACTION_BOXES:
        x, y, w, pitch = PRE_ACTION_AREA
        column, row = divmod(PRE_ACTION_BOXES.index(name), 4)
        return x + column * (w + 2), y + row * pitch, w, pitch - 1
    return option_box_place(name)


def common_control(name, x, y, w, h, look, attributes=""):
    return '    <%s%s><pos x="%d" y="%d" w="%d" h="%d"/>%s</%s>' % (name, attributes, x, y, w, h, look, name)


def common_window_controls():
    """The nodes of the common table window's controls under "/table"."""
    rows = [
        common_control("btngoto", 8, TOP_ROW, 84, 26, COMMON_BUTTON),
        common_control("btnmenu", 96, TOP_ROW, 70, 26, COMMON_BUTTON, ' useText="true"'),
        common_control("btnsettings", 170, TOP_ROW, 84, 26, COMMON_BUTTON, ' useText="true"'),
        common_control("btnreplay", 708, 8, 84, 26, COMMON_BUTTON),
        '    <st_connection_state><pos x="680" y="11" w="20" h="20"/>'
        '<imgm cols="1" rows="5"><img src="controls/connection.svg"/></imgm></st_connection_state>',
        common_control("btnback", 330, 470, 140, 30, COMMON_BUTTON),
        common_control("btn-standup", 8, TOP_ROW + 32, 84, 26, COMMON_BUTTON, ' useText="true"'),
        common_control("btn-confirm-playing", 330, 470, 140, 30, COMMON_BUTTON),
        common_control("btn-sit-out", 8, TOP_ROW + 62, 84, 26, COMMON_BUTTON),
        common_control("chatedit", CHAT[0], CHAT[1], CHAT[2], CHAT[3], COMMON_LABEL),
        common_control("btn_emoticons", CHAT[0] + CHAT[2] + 4, CHAT[1], CHAT[3], CHAT[3], COMMON_ICON),
    ]
    actions = [("pa.fold",), ("pa.check", "pa.call"), ("pa.bet", "pa.raise", "pa.all-in")]
    for number, types in enumerate(actions, start=1):
        children = "".join('<action type="%s"/>' % kind for kind in types)
        rows.append(common_control("btnaction%d" % number, 476 + (number - 1) * 108, 512, 100, 40,
                                   COMMON_BUTTON + children))
    rows += [
        common_control("btn_rebuy_addon_1", 560, 470, 76, 26, COMMON_BUTTON),
        common_control("btn_rebuy_addon_2", 640, 470, 76, 26, COMMON_BUTTON),
        common_control("btn_rebuy_addon_3", 720, 470, 76, 26, COMMON_BUTTON),
        common_control("chksitout", 8, TOP_ROW + 92, 126, 20, COMMON_CHECK, ' useText="true"'),
        common_control("chk-share-prize", 8, TOP_ROW + 114, 126, 20, COMMON_CHECK, ' useText="true"'),
        common_control("btn_table_skins", 258, TOP_ROW, 26, 26, COMMON_ICON),
        common_control("hint_sitdown", 316, 440, 184, 20, COMMON_LABEL, ' align="center"'),
    ]
    labels = ["level_title", "level", "cur_blind_title", "cur_blind", "next_blind_title", "next_blind",
              "level_time_title", "level_time", "break_time_title", "break_time"]
    for index, name in enumerate(labels):
        rows.append(common_control(name, 668 + (index % 2) * 66, 40 + (index // 2) * 16, 64, 16, COMMON_LABEL))
    rows += [
        # Right of the upper right seat's frame: the waiting list at a cash
        # table, the rebuy labels in the same rows at a tournament.
        common_control("btn-join-wait-list", 668, 124, 128, 24, COMMON_BUTTON),
        common_control("btn-leave-wait-list", 668, 124, 128, 24, COMMON_BUTTON),
        common_control("label-wait-list-state", 668, 150, 128, 16, COMMON_LABEL),
        common_control("popup-info", 250, 150, 300, 24, COMMON_LABEL, ' align="center"'),
        common_control("chk-auto-rebuy", *option_box_place("chk-auto-rebuy"), COMMON_CHECK, ' useText="true"'),
        common_control("chk-auto-rebuy2x", *option_box_place("chk-auto-rebuy2x"), COMMON_CHECK, ' useText="true"'),
        common_control("chk-auto-addon", *option_box_place("chk-auto-addon"), COMMON_CHECK, ' useText="true"'),
        common_control("lbl-rebuy-timer-title", 668, 128, 70, 16, COMMON_LABEL),
        common_control("lbl-rebuy-timer", 740, 128, 56, 16, COMMON_LABEL),
        common_control("lbl-rebuy-number-title", 668, 144, 70, 16, COMMON_LABEL),
        common_control("lbl-rebuy-number", 740, 144, 56, 16, COMMON_LABEL),
        common_control("chk-sound", 288, TOP_ROW + 3, 20, 20, COMMON_CHECK),
        common_control("btn_tables_layout", 96, TOP_ROW + 32, 26, 26, COMMON_ICON),
        common_control("btn-resume-club", 330, 470, 140, 30, COMMON_BUTTON),
    ]
    return "\n".join(rows)


def add_skin_texts(texts):
    """Adds texts to the skin's strings, each key once (a key already there keeps its text)."""
    path = os.path.join(BASE, "strings.txt")
    with open(path, encoding="utf-8") as source:
        lines = source.read().splitlines()
    keys = {line.split(":=", 1)[0] for line in lines if ":=" in line}
    lines += ["%s:=%s" % (key, text) for key, text in texts if key not in keys]
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


COMMON_TEXTS = [
    ("dlg.table.btn-view-lobby", "Lobby"),
    ("dlg.table.btn-menu", "Menu"),
    ("dlg.table.btn-settings", "Settings"),
    ("dlg.table.btn-replay", "Replay"),
    ("dlg.table.btnback", "I am back"),
    ("dlg.table.btn-stand-up", "Stand up"),
    ("dlg.table.btn-confirm-playing", "Keep playing"),
    ("dlg.table.btn-sit-out", "Sit out"),
    ("dlg.table.chksitout", "Sit out next hand"),
    ("dlg.table.chk-share-prize", "Share the prize"),
    ("dlg.table.hint_sitdown", "Click a free seat to sit down"),
    ("dlg.table.level-title", "Level"),
    ("dlg.table.cur-blind-title", "Blinds"),
    ("dlg.table.next-blind-title", "Next blinds"),
    ("dlg.table.level-time-title", "Level time"),
    ("dlg.table.break-time-title", "Break in"),
    ("dlg.table.btn-join-wait-list", "Join waiting list"),
    ("dlg.table.btn-leave-wait-list", "Leave waiting list"),
    ("dlg.table.chk-auto-rebuy", "Auto rebuy"),
    ("dlg.table.chk-auto-rebuy2x", "Auto double rebuy"),
    ("dlg.table.chk-auto-addon", "Auto add-on"),
    ("dlg.table.lbl-rebuy-time-left", "Rebuy time left"),
    ("dlg.tournament-lobby.lbl-rebuy-number", "Rebuys"),
    ("dlg.table.btn-resume-club", "Resume the table"),
]




# The poker window's texts of its notifications, options and draws label.
POKER_WINDOW_TEXTS = [
    ("dlg.table.jackpot-awarded-caption", "Jackpot"),
    ("dlg.table.jackpot-awarded-caption.de", "Jackpot"),
    ("dlg.table.label-wait-bb-help.off", "Blinds are posted when your turn comes"),
    ("dlg.table.label-wait-bb-help.off.de", "Die Blinds werden gesetzt, wenn Sie dran sind"),
    ("dlg.table.draws-remain", "Draws left: %1"),
    ("dlg.table.draws-remain.de", "Verbleibende Tauschrunden: %1"),
    ("dlg.table.draws-remain-ending0", "%1 draws left"),
    ("dlg.table.draws-remain-ending1", "%1 draw left"),
    ("dlg.stake-controls.caption", "Your bet"),
    ("dlg.stake-controls.caption.de", "Ihr Einsatz"),
    ("dlg.stake-controls.button.bet", "Bet"),
    ("dlg.stake-controls.button.bet.de", "Setzen"),
    ("dlg.stake-controls.button.raise", "Raise"),
    ("dlg.stake-controls.button.raise.de", "Erh\u00f6hen"),
]


def poker_window_nodes(text):
    """The poker table's label of the draws left, beside its draw hint."""
    hint_end = text.index("</lbl-draw-hint>") + len("</lbl-draw-hint>")
    label = ('\n    <lbl-draws-remained><pos x="738" y="408" w="116" h="16" align="center" valign="middle"/>'
             '<font face="Arial" size="9" bold="true" color="#F2D16B"/></lbl-draws-remained>')
    return text[:hint_end] + label + text[hint_end:]




def common_window_pictures():
    states = ["#2e6b8b", "#1d4a62", "#3c8db3", "#6a6a6a"]
    write("controls/button.svg", svg(100, 112, "\n".join(
        '<rect x="1" y="%d" width="98" height="26" rx="6" fill="%s" stroke="#0b2233"/>' % (1 + 28 * i, colour)
        for i, colour in enumerate(states))))
    write("controls/icon_button.svg", svg(26, 104, "\n".join(
        '<rect x="1" y="%d" width="24" height="24" rx="5" fill="%s" stroke="#0b2233"/>'
        '<path d="M7 %d h12 M7 %d h12 M7 %d h12" stroke="#FFFFFF" stroke-width="2"/>'
        % (1 + 26 * i, colour, 8 + 26 * i, 13 + 26 * i, 18 + 26 * i) for i, colour in enumerate(states))))
    write("controls/checkbox.svg", svg(18, 54,
        '<rect x="1" y="1" width="16" height="16" rx="3" fill="#FFFFFF" stroke="#2e6b8b" stroke-width="2"/>'
        '<rect x="1" y="19" width="16" height="16" rx="3" fill="#FFFFFF" stroke="#2e6b8b" stroke-width="2"/>'
        '<path d="M4 28 L8 32 L14 22" stroke="#2e6b8b" stroke-width="2" fill="none"/>'
        '<rect x="1" y="37" width="16" height="16" rx="3" fill="#CCCCCC" stroke="#6a6a6a" stroke-width="2"/>'))
    # The connection indicator, one row per state: unknown, connecting,
    # connected, weak, lost.
    write("controls/connection.svg", svg(20, 100, "\n".join(
        '<circle cx="10" cy="%d" r="8" fill="%s"/>' % (10 + 20 * i, colour)
        for i, colour in enumerate(["#7f7f7f", "#e8c21f", "#3cb371", "#e8871f", "#d92b2b"]))))


# --- the panels a table window opens over itself ------------------------------------------------

PANEL_NODES = ("table_info_panel", "table_tournament_info_panel", "table_exit_panel", "table_welcome_panel",
               "table_chinese_hands_results", "table_chinese_hands_results_expanded")


def control_pos(origin, x, y, w, h):
    """The place of a panel's control inside the panel: "abs", since the
    loader otherwise adds the places of every enclosing node."""
    del origin
    return '<pos x="%d" y="%d" w="%d" h="%d" abs="true"/>' % (x, y, w, h)


def panel_button(origin, name, x, y, w, h):
    return ('<%s useText="true">%s<img src="panels/button.svg" hasHot="true" hasDisabled="true"/>'
            '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></%s>'
            % (name, control_pos(origin, x, y, w, h), name))


def panel_caption(origin, w, y=6, h=24):
    """The caption, centred: a centred place names its middle point."""
    del origin
    return ('<st-caption align="center" valign="middle"><pos x="%d" y="%d" w="%d" h="%d" align="center" '
            'valign="middle" abs="true"/><font face="Arial" size="11" bold="true" color="#F2D16B"/></st-caption>'
            % (w // 2, y + h // 2, w - 20, h))


def info_list(origin, w, h):
    """A list of caption and value rows; the rows may name their own cells by key."""
    return ('<list>%s<font face="Arial" size="10" color="#FFFFFF"/>'
            '<cell id="row"><pos w="%d" h="24"/><bg><normal color="#13202B"/><selected color="#1E3040"/></bg>'
            '<left><text><pos x="6" y="12" w="%d" h="20" align="left" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" color="#C8D2DC"/></text>'
            '<sub-text><pos x="6" y="12" w="%d" h="20" align="left" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" bold="true" color="#F2D16B"/></sub-text></left>'
            '<right><img><pos x="%d" y="4" w="16" h="16" abs="true"/></img>'
            '<text><pos x="%d" y="12" w="%d" h="20" align="right" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></text>'
            '<sub-text><pos x="%d" y="12" w="%d" h="20" align="left" valign="middle" abs="true"/>'
            '<font face="Arial" size="9" color="#8FD6FF"/></sub-text></right></cell></list>'
            % (control_pos(origin, 14, 40, w, h), w, w // 2, w - 12, w - 22, w - 14, w // 2 - 12,
               w // 2 - 60, 60))


def panel_frame(name, x, y, w, h, text_h, caption_on_text=False):
    origin = (x, y)
    caption = panel_caption(origin, w, 36, text_h) if caption_on_text else panel_caption(origin, w)
    return origin, ('<pos x="%d" y="%d" w="%d" h="%d"/><img src="panels/panel_bg_%dx%d.svg" w="%d" h="%d"/>%s'
                    '<st_text_bg>%s<img src="panels/text_bg_%dx%d.svg"/></st_text_bg>'
                    % (x, y, w, h, w, h, w, h, caption, control_pos(origin, 8, 36, w - 16, text_h),
                       w - 16, text_h))


def info_panel(name, x, y, w, h, extra=""):
    origin, frame = panel_frame(name, x, y, w, h, h - 84)
    return '  <%s>%s%s%s%s</%s>' % (name, frame, info_list(origin, w - 28, h - 92),
                                    panel_button(origin, "btn_close", (w - 110) // 2, h - 40, 110, 30), extra, name)


def question_panel(name, x, y, w, h, body, caption_on_text=False):
    origin, frame = panel_frame(name, x, y, w, h, 60, caption_on_text)
    return '  <%s>%s%s</%s>' % (name, frame, body(origin), name)


def chinese_results_panel(name, w, h, rows):
    x, y = 800 - w - 8, 8
    origin = (x, y)
    return ('  <%s><pos x="%d" y="%d" w="%d" h="%d"/><img src="panels/panel_bg_%dx%d.svg" w="%d" h="%d"/>'
            '<results-list>%s<font face="Arial" size="9" color="#FFFFFF"/>'
            '<cell id="points"><pos w="64" h="20"/><bg><normal color="#0A1218"/></bg>'
            '<left><text><pos x="32" y="10" w="64" h="20" align="center" valign="middle" abs="true"/>'
            '<font face="Arial" size="10" bold="true" color="#FFFFFF"/></text></left></cell>'
            '<header-cell><pos w="64" h="20"/><bg><normal color="#1E3040"/></bg>'
            '<text><pos x="32" y="10" w="64" h="20" align="center" valign="middle" abs="true"/>'
            '<font face="Arial" size="9" color="#C8D2DC"/></text></header-cell></results-list>'
            '<btn-expand useText="true">%s<img src="panels/button.svg" hasHot="true" hasDisabled="true"/>'
            '<font face="Arial" size="9" bold="true" color="#FFFFFF"/></btn-expand>'
            '<positive-points color="#3CB371"/><negative-points color="#FF5A5A"/></%s>'
            % (name, x, y, w, h, w, h, w, h, control_pos(origin, 6, 6, w - 12, rows * 20 + 20),
               control_pos(origin, w - 88, h - 28, 80, 22), name))


def emoticon_nodes():
    """The picker over the table window's chat input and its list of
    emoticons, one button per entry; the list is a sibling of the picker."""
    faces = [("smile", 0), ("wink", 1), ("laugh", 2), ("sad", 3), ("cool", 4), ("angry", 5)]
    entries = "".join('<%s id=":%s:" imgIndex="%d"><pos x="%d" y="%d" w="32" h="32"/></%s>'
                      % (n, n, i, 12 + (i % 3) * 40, 36 + (i // 3) * 40, n) for n, i in faces)
    return ('    <emoticons_panel><pos x="560" y="380" w="140" h="120"/>'
            '<img src="panels/panel_bg_140x120.svg" w="140" h="120"/>'
            '<btnclose><pos x="112" y="6" w="20" h="20" abs="true"/><img src="panels/close.svg" hasHot="true" '
            'hasDisabled="true"/></btnclose></emoticons_panel>\n'
            '    <emoticons cols="1" rows="6"><img src="panels/emoticons.svg"/>' + entries + '</emoticons>\n')


def panel_pictures():
    sizes = {(300, 320), (320, 380), (300, 140), (300, 130), (140, 120), (292, 80), (356, 140)}
    for w, h in sizes:
        write("panels/panel_bg_%dx%d.svg" % (w, h),
              svg(w, h, '<rect x="1" y="1" width="%d" height="%d" rx="10" fill="#14202a" '
                        'stroke="#d4a017" stroke-width="2"/>' % (w - 2, h - 2)))
    for w, h in {(284, 236), (304, 296), (284, 60)}:
        write("panels/text_bg_%dx%d.svg" % (w, h), svg(w, h, '<rect width="%d" height="%d" rx="6" fill="#0a1218"/>'
                                                              % (w, h)))
    write("panels/button.svg", svg(100, 112, "".join(
        '<rect x="1" y="%d" width="98" height="26" rx="6" fill="%s" stroke="#0b3d1f"/>' % (1 + 28 * i, c)
        for i, c in enumerate(("#2e8b57", "#145a2e", "#3cb371", "#9a9a9a")))))
    write("panels/close.svg", svg(20, 80, "".join(
        '<g transform="translate(0 %d)"><circle cx="10" cy="10" r="9" fill="%s"/>'
        '<path d="M6 6 L14 14 M14 6 L6 14" stroke="#FFFFFF" stroke-width="2"/></g>' % (20 * i, c)
        for i, c in enumerate(("#7f2020", "#5a1010", "#a03030", "#555555")))))
    colours = ["#f2d16b", "#8fd6ff", "#3cb371", "#9a9a9a", "#2b5fd9", "#d92b2b"]
    write("panels/emoticons.svg", svg(32, 192, "".join(
        '<g transform="translate(0 %d)"><circle cx="16" cy="16" r="14" fill="%s"/><circle cx="11" cy="12" r="2" '
        'fill="#1b1b1b"/><circle cx="21" cy="12" r="2" fill="#1b1b1b"/><path d="M9 20 Q16 %d 23 20" '
        'stroke="#1b1b1b" stroke-width="2" fill="none"/></g>' % (32 * i, c, 27 if i != 3 else 15)
        for i, c in enumerate(colours))))


def table_panels(text):
    """Adds the panels' nodes to the skin text (after the table node) and
    writes their pictures."""
    for name in PANEL_NODES:
        start = text.find("  <%s>" % name)
        if start >= 0:
            end = "</%s>\n" % name
            text = text[:start] + text[text.index(end, start) + len(end):]
    start = text.find("    <emoticons_panel>")
    if start >= 0:
        text = text[:start] + text[text.index("</emoticons>\n", start) + len("</emoticons>\n"):]
    table_end = text.index("  </table>\n", text.index("  <table resize="))
    text = text[:table_end] + emoticon_nodes() + text[table_end:]
    nodes = [
        info_panel("table_info_panel", 250, 80, 300, 320),
        info_panel("table_tournament_info_panel", 240, 60, 320, 380, '<prize_pool_info img="panels/prizes.svg"/>'),
        question_panel("table_exit_panel", 250, 200, 300, 140, lambda o: (
            panel_button(o, "btn_lobby", 10, 102, 90, 30) + panel_button(o, "btn_leave", 105, 102, 90, 30) +
            panel_button(o, "btn_cancel", 200, 102, 90, 30)), True),
        question_panel("table_welcome_panel", 250, 200, 300, 130, lambda o: (
            '<st_message align="center" valign="middle">%s<font face="Arial" size="12" bold="true" '
            'color="#FFFFFF"/></st_message>' % control_pos(o, 16, 40, 268, 52) +
            panel_button(o, "btn_close", 95, 96, 110, 28))),
        chinese_results_panel("table_chinese_hands_results", 292, 80, 1),
        chinese_results_panel("table_chinese_hands_results_expanded", 356, 140, 4),
    ]
    text = text.replace("</res>", "\n".join(nodes) + "\n</res>")
    panel_pictures()
    write("panels/prizes.svg", svg(16, 16, '<circle cx="8" cy="8" r="7" fill="#d4a017"/><path d="M5 5 H11 V8 '
                                           'Q8 12 5 8 Z" fill="#14202a"/>'))
    return text


# The poker window's controls under the table node: the action buttons with
# the moves each may show, the bet amount edit, slider, plus and minus and
# the quick bet-amount buttons (bottom right, beside the client's seat), the
# option and pre-action check boxes (bottom left) and the labels. Those the
# window shows only when they apply are bound hidden.
POKER_ACTION_BUTTONS = [
    ("btnaction1", 500, ("pa.fold", "pa.fast-fold")),
    ("btnaction2", 596, ("pa.check", "pa.call", "pa.ante", "pa.small-blind", "pa.big-blind", "pa.bring-in",
                         "pa.wait-bb", "pa.show-cards", "pa.muck")),
    ("btnaction3", 692, ("pa.bet", "pa.raise", "pa.double-bet", "pa.straddle", "pa.time", "pa.draw-cards",
                         "pa.stand-pat", "pa.all-in")),
]
POKER_CHECK_BOXES = ["chksitoutnextbb", "chkante", "chkblind", "chkwaitbb", "chkmuck", "chk-run-it-twice",
                     "chk-bank-up", "chk-straddle", "chk-no-straddle", "chkcheckfold", "chkfold", "chk-auto-discard",
                     "chkcheckcallany", "chkcheckcall", "chkbetraiseany", "chkbetraise", "chkstandpat"]


def poker_controls():
    font = '<font face="Arial" size="11" bold="true" color="#FFFFFF"/>'
    lines = ['    <!-- poker controls -->']
    for name, x, actions in POKER_ACTION_BUTTONS:
        moves = "".join('<action type="%s"/>' % a for a in actions)
        lines.append('    <%s><pos x="%d" y="512" w="92" h="40"/><img src="controls/action_button.svg" '
                     'hasHot="true" hasDisabled="true"/>%s%s</%s>' % (name, x, font, moves, name))
    lines.append('    <cashlabel><pos x="752" y="484" w="46" h="22" align="left" valign="middle"/>'
                 '<font face="Arial" size="10" bold="true" color="#F2D16B"/></cashlabel>')
    lines.append('    <cash_edit><pos x="668" y="484" w="80" h="22"/><img src="controls/edit.svg"/>'
                 '<offset l="4" r="4"/><font face="Arial" size="11" color="#000000"/></cash_edit>')
    lines.append('    <cashslider><pos x="500" y="486" w="110" h="18"/></cashslider>')
    lines.append('    <btn_change_cash_minus><pos x="614" y="484" w="24" h="22"/><img src="controls/small_button.svg" '
                 'hasHot="true" hasDisabled="true"/>%s</btn_change_cash_minus>' % font)
    lines.append('    <btn_change_cash_plus><pos x="640" y="484" w="24" h="22"/><img src="controls/small_button.svg" '
                 'hasHot="true" hasDisabled="true"/>%s</btn_change_cash_plus>' % font)
    for i in range(4):
        lines.append('    <btn_change_cash_%d><pos x="%d" y="458" w="70" h="22"/><img src="controls/small_button.svg" '
                     'hasHot="true" hasDisabled="true"/><font face="Arial" size="9" bold="true" color="#FFFFFF"/>'
                     '</btn_change_cash_%d>' % (i + 1, 500 + i * 74, i + 1))
    for name in POKER_CHECK_BOXES:
        lines.append('    <%s useText="true"><pos x="%d" y="%d" w="%d" h="%d"/><img src="controls/poker_checkbox.svg"/>'
                     '<top-left-text-offset x="20" y="1"/><font face="Arial" size="9" color="#FFFFFF"/></%s>'
                     % ((name,) + check_box_place(name) + (name,)))
    # The help of the wait-for-big-blind box, above the boxes and clear of
    # the lower left seat's cards (its place names its left middle).
    lines.append('    <label-wait-bb-help><pos x="8" y="%d" w="170" h="16" align="left" valign="middle"/>'
                 '<font face="Arial" size="9" color="#CCCCCC"/></label-wait-bb-help>' % (OPTION_COLUMNS[0][1] + 8))
    lines.append('    <lbl-draw-hint><pos x="738" y="426" w="116" h="16" align="center" valign="middle"/>'
                 '<font face="Arial" size="9" color="#CCCCCC"/></lbl-draw-hint>')
    return "\n".join(lines)


def with_poker_controls(node):
    """The poker table's node with the poker controls before its end. The
    poker table's action buttons, with every move of the poker games, take
    the place of the shared table's plainer ones of the same names."""
    for name, _, _ in POKER_ACTION_BUTTONS:
        node = re.sub(r"    <%s>.*?</%s>\n" % (name, name), "", node, flags=re.S)
    end = node.rindex("  </table>")
    return node[:end] + poker_controls() + "\n" + node[end:]


def poker_control_pictures():
    rows = "".join('<rect x="1" y="%d" width="98" height="38" rx="8" fill="%s" stroke="#3a2a05"/>' % (1 + 40 * i, c)
                   for i, c in enumerate(("#b8860b", "#8a6408", "#d4a017", "#6f6f6f")))
    write("controls/action_button.svg", svg(100, 160, rows))
    rows = "".join('<rect x="1" y="%d" width="68" height="20" rx="5" fill="%s" stroke="#0b3d1f"/>' % (1 + 22 * i, c)
                   for i, c in enumerate(("#2e8b57", "#145a2e", "#3cb371", "#6f6f6f")))
    write("controls/small_button.svg", svg(70, 88, rows))
    write("controls/edit.svg", svg(86, 22, '<rect x="0.5" y="0.5" width="85" height="21" rx="3" fill="#ffffff" '
                                           'stroke="#9aa79a"/>'))
    boxes = "".join('<rect x="1" y="%d" width="14" height="14" rx="3" fill="#ffffff" stroke="#1b6d3a" '
                    'stroke-width="2"/>' % (1 + 16 * i) for i in range(3))
    write("controls/poker_checkbox.svg", svg(16, 48, boxes + '<path d="M4 40 L7 44 L12 35" stroke="#1b6d3a" '
                                                       'stroke-width="2" fill="none"/>'))


def info_buttons():
    """The buttons of the table and tournament information panels: one place,
    the first shows at a cash table, the second at a tournament table."""
    return "\n".join([
        common_control("btn-table-info", 588, 8, 88, 26, COMMON_BUTTON, ' useText="true"'),
        common_control("btn-tournament-info", 588, 8, 88, 26, COMMON_BUTTON, ' useText="true"'),
    ])


INFO_BUTTON_TEXTS = [
    ("dlg.table.btn-table-info", "Table info"),
    ("dlg.table.btn-tournament-info", "Tournament"),
]


OFFER_PANELS = ["insurance_mini_panel", "insurance_full_panel", "runittwice_panel", "insurance_status_panel"]


def offer_panel(name, x, y, w, h, text_h, buttons):
    """An offer panel: caption, the offer's text, its countdown and the
    answer buttons along the bottom."""
    origin, frame = panel_frame(name, x, y, w, h, text_h)
    body = ('<st_message align="center" valign="middle">%s<font face="Arial" size="10" color="#FFFFFF"/>'
            '</st_message>' % control_pos(origin, 14, 40, w - 28, text_h - 8))
    body += ('<st_timer align="right" valign="middle">%s<font face="Arial" size="9" bold="true" color="#F2D16B"/>'
             '</st_timer>' % control_pos(origin, w - 70, 8, 60, 20))
    step = (w - 20) // len(buttons)
    for i, button in enumerate(buttons):
        body += panel_button(origin, button, 10 + i * step + (step - 84) // 2, h - 36, 84, 28)
    return '  <%s>%s%s</%s>' % (name, frame, body, name)


def option_and_offer_nodes(text):
    """The poker table's insurance box beside the other option boxes, put
    into the table node, and the panels of the insurance and run-it-twice
    offers with their pictures (each replacing an earlier copy)."""
    text = re.sub(r"    <chk-insurance .*?</chk-insurance>\n", "", text, flags=re.S)
    node = ('    <chk-insurance useText="true"><pos x="%d" y="%d" w="%d" h="%d"/>'
            '<img src="controls/poker_checkbox.svg"/><top-left-text-offset x="20" y="1"/>'
            '<font face="Arial" size="9" color="#FFFFFF"/></chk-insurance>\n' % option_box_place("chk-insurance"))
    table_end = text.index("  </table>\n", text.index("  <table resize="))
    text = text[:table_end] + node + text[table_end:]
    for name in OFFER_PANELS:
        text = re.sub(r"  <%s>.*?</%s>\n" % (name, name), "", text, flags=re.S)
    status_origin, status_frame = panel_frame("insurance_status_panel", 600, 60, 190, 130, 86)
    nodes = [
        offer_panel("insurance_mini_panel", 470, 250, 300, 150, 68, ["btn_accept", "btn_decline", "btn_more"]),
        offer_panel("insurance_full_panel", 250, 110, 300, 260, 176, ["btn_accept", "btn_decline", "btn_close"]),
        offer_panel("runittwice_panel", 250, 200, 300, 150, 68, ["btn_accept", "btn_decline", "btn_close"]),
        '  <insurance_status_panel>%s<st_list align="left" valign="top">%s<font face="Arial" size="9" '
        'color="#FFFFFF"/></st_list></insurance_status_panel>'
        % (status_frame, control_pos(status_origin, 14, 40, 162, 80)),
    ]
    text = text.replace("</res>", "\n".join(nodes) + "\n</res>")
    for w, h in {(300, 150), (300, 260), (190, 130)}:
        write("panels/panel_bg_%dx%d.svg" % (w, h),
              svg(w, h, '<rect x="1" y="1" width="%d" height="%d" rx="10" fill="#14202a" '
                        'stroke="#8fd6ff" stroke-width="2"/>' % (w - 2, h - 2)))
    for w, h in {(284, 68), (284, 176), (174, 86)}:
        write("panels/text_bg_%dx%d.svg" % (w, h), svg(w, h, '<rect width="%d" height="%d" rx="6" fill="#0a1218"/>'
                                                              % (w, h)))
    return text


# The Chinese-poker controls of the poker window: the sort boxes and the
# sort toggle at the left between the left seat and the client's seat (the
# option boxes there are not shown at a Chinese table), the three row
# buttons at the bottom right above the action
# buttons, the automatic-confirm box beside the sort boxes; the play move on
# the third action button.
CHINESE_WINDOW_TEXTS = [
    ("dlg.table.no-order", "No order"),
    ("dlg.table.order-by-suit", "By suit"),
    ("dlg.table.order-by-value", "By value"),
    ("dlg.table.clear-front", "Clear front"),
    ("dlg.table.clear-middle", "Clear middle"),
    ("dlg.table.clear-back", "Clear back"),
    ("dlg.table.chk-auto-ready", "Auto ready"),
    ("dlg.table.chk-auto-continue", "Auto continue"),
    ("dlg.table.order-state", "Order: %1"),
    ("dlg.table.order-state.none", "as dealt"),
    ("dlg.table.order-state.by-suit", "by suit"),
    ("dlg.table.order-state.by-value", "by value"),
]


def chinese_window_controls(text):
    """Puts the Chinese controls into the poker table node (each replacing an
    earlier copy) and the play move on the third action button."""
    names = ["btn-sort-cards-none", "btn-sort-cards-suit", "btn-sort-cards-value", "btn-toggle-sort-cards",
             "btn-clear-front", "btn-clear-middle", "btn-clear-back", "chkautoconfirm"]
    for name in names:
        text = re.sub(r"    <%s[ >].*?</%s>\n" % (name, name), "", text, flags=re.S)
    box = ('    <%s useText="true"><pos x="%d" y="%d" w="136" h="18"/><img src="controls/poker_checkbox.svg"/>'
           '<top-left-text-offset x="20" y="1"/><font face="Arial" size="9" color="#FFFFFF"/></%s>\n')
    button = ('    <%s useText="true"><pos x="%d" y="%d" w="%d" h="22"/><img src="controls/small_button.svg" '
              'hasHot="true" hasDisabled="true"/><font face="Arial" size="9" bold="true" color="#FFFFFF"/></%s>\n')
    nodes = button % ("btn-toggle-sort-cards", 8, 350, 136, "btn-toggle-sort-cards")
    for i, name in enumerate(["btn-sort-cards-none", "btn-sort-cards-suit", "btn-sort-cards-value"]):
        nodes += box % (name, 8, 376 + i * 19, name)
    nodes += box % ("chkautoconfirm", 8, 433, "chkautoconfirm")
    for i, name in enumerate(["btn-clear-front", "btn-clear-middle", "btn-clear-back"]):
        nodes += button % (name, 688, 436 + i * 24, 104, name)
    table_start = text.index("  <table resize=")
    table_end = text.index("  </table>\n", table_start)
    text = text[:table_end] + nodes + text[table_end:]
    third = text.index("    <btnaction3>", table_start)
    third_end = text.index("</btnaction3>", third)
    if '<action type="pa.chinese-play"/>' not in text[third:third_end]:
        text = text[:third_end] + '<action type="pa.chinese-play"/>' + text[third_end:]
    add_skin_texts(CHINESE_WINDOW_TEXTS)
    return text


# The texts of the seats' hand names at a showdown and of the questions
# before leaving a poker table, read by the poker window.
SHOWDOWN_AND_LEAVE_TEXTS = [
    ("dlg.table.player-combination", "%1"),
    ("dlg.table.player-high-low-combination", "%1 / %2"),
    ("dlg.table.player-combination-run-it-twice", "%1 | %2"),
    ("dlg.table.player-high-low-combination-run-it-twice", "%1 / %2 | %3 / %4"),
    ("confirmation-message.table.leave", "Do you really want to leave the table?"),
    ("confirmation-message.table.leave-chinese",
     "The batch of hands is not over. Do you really want to leave the table?"),
    ("confirmation-message.table.leave-call-time",
     "Your call time is running. Do you really want to leave the table?"),
    ("dlg.table.btn-return-points", "Return points"),
    ("dlg.table.btn-rabbit-hunting", "Rabbit hunt"),
    ("dlg.table.btn-rabbit-hunting-with-price", "Rabbit hunt %1"),
]
# The quick bet-amount buttons on the table, in a smaller type and wide
# enough for a caption with its amount ("All-in 1,000.00"): three in the row
# above the bet controls (the client's cards and turn mark end left of it),
# the fourth above the right end of that row, where the seats of the larger
# tables leave room; and the sound box at the top left,
# which has no caption, shows a loudspeaker: muted while the sound is off,
# with its waves while it is on.
QUICK_BET_BUTTON_PLACES = [(500, 458, 96), (599, 458, 96), (698, 458, 96), (682, 432, 112)]
QUICK_BET_BUTTON_HEIGHT = 22
QUICK_BET_BUTTON_FONT = '<font face="Arial" size="8" bold="true" color="#FFFFFF"/>'


def quick_bet_buttons_and_sound_box(text):
    h = QUICK_BET_BUTTON_HEIGHT
    for i, (x, y, w) in enumerate(QUICK_BET_BUTTON_PLACES):
        name = "btn_change_cash_%d" % (i + 1)
        start = text.find("    <%s><pos " % name)
        if start < 0:
            continue
        close = text.index("</%s>" % name, start)
        node = text[start:close]
        node = node[:node.index("<pos ")] + '<pos x="%d" y="%d" w="%d" h="%d"' % (x, y, w, h) + \
            node[node.index("/>", node.index("<pos ")):]
        font = node.index("<font ")
        node = node[:font] + QUICK_BET_BUTTON_FONT + node[node.index("/>", font) + 2:]
        text = text[:start] + node + text[close:]
    sound = text.find("<chk-sound>")
    while sound >= 0:
        close = text.index("</chk-sound>", sound)
        text = text[:sound] + text[sound:close].replace('src="controls/checkbox.svg"',
                                                        'src="controls/sound_checkbox.svg"') + text[close:]
        sound = text.find("<chk-sound>", close)
    speaker = '<path d="M2 %d h4 l5 -5 v14 l-5 -5 h-4 z" fill="%s"/>'
    rows = [
        # off: the speaker struck through
        speaker % (6, "#FFFFFF") + '<path d="M12 5 L17 13 M17 5 L12 13" stroke="#d92b2b" stroke-width="2"/>',
        # on: the speaker with its waves
        speaker % (24, "#FFFFFF") + '<path d="M13 23 Q15 27 13 31 M15 21 Q18 27 15 33" stroke="#FFFFFF" '
                                    'stroke-width="1.5" fill="none"/>',
        # disabled
        speaker % (42, "#888888"),
    ]
    write("controls/sound_checkbox.svg", svg(18, 54, "".join(rows)))
    return text


def stake_panel_node(text):
    """The bet-amount controls in a panel of their own for a table in
    portrait: the amount edit with its unit, the slider with plus and minus,
    and OK and Cancel (each replacing an earlier copy). In landscape the
    controls stay on the table."""
    name = "stake_controls_vertical"
    text = re.sub(r"  <%s>.*?</%s>\n" % (name, name), "", text, flags=re.S)
    x, y, w, h = 250, 340, 300, 150
    origin, frame = panel_frame(name, x, y, w, h, 72)
    # Placed by its middle, so that it fades in where it stands.
    frame = frame.replace('<pos x="%d" y="%d" w="%d" h="%d"/>' % (x, y, w, h),
                          '<pos x="%d" y="%d" w="%d" h="%d" valign="middle"/>' % (x, y + h // 2, w, h), 1)
    font = '<font face="Arial" size="11" bold="true" color="#FFFFFF"/>'
    small = '<img src="controls/small_button.svg" hasHot="true" hasDisabled="true"/>'
    body = ('<cash_edit>%s<img src="controls/edit.svg"/><offset l="4" r="4"/>'
            '<font face="Arial" size="11" color="#000000"/></cash_edit>' % control_pos(origin, 20, 44, 120, 22))
    body += ('<cashlabel align="left" valign="middle">%s<font face="Arial" size="10" bold="true" color="#F2D16B"/>'
             '</cashlabel>' % control_pos(origin, 146, 44, 60, 22))
    body += '<btn_change_cash_minus>%s%s%s</btn_change_cash_minus>' % (control_pos(origin, 20, 76, 24, 22), small, font)
    body += '<cashslider>%s</cashslider>' % control_pos(origin, 50, 78, 200, 18)
    body += '<btn_change_cash_plus>%s%s%s</btn_change_cash_plus>' % (control_pos(origin, 256, 76, 24, 22), small, font)
    body += panel_button(origin, "btn_ok", 40, h - 40, 100, 28)
    body += panel_button(origin, "btn_cancel", 160, h - 40, 100, 28)
    write("panels/panel_bg_%dx%d.svg" % (w, h),
          svg(w, h, '<rect x="1" y="1" width="%d" height="%d" rx="10" fill="#14202a" '
                    'stroke="#8fd6ff" stroke-width="2"/>' % (w - 2, h - 2)))
    write("panels/text_bg_%dx%d.svg" % (w - 16, 72),
          svg(w - 16, 72, '<rect width="%d" height="72" rx="6" fill="#0a1218"/>' % (w - 16)))
    return text.replace("</res>", "  <%s>%s%s</%s>\n</res>" % (name, frame, body, name))


# The jackpot container of a table with jackpots, top right where the
# tournament's level figures sit at tournament tables (which have no
# jackpot), and the jackpot statics that a skin without the container shows
# at a bad-beat table instead.
JACKPOT_PANEL = (664, 40, 130, 92)
JACKPOT_TEXTS = [
    ("dlg.jackpot-container-panel.caption", "Jackpots"),
    ("dlg.jackpot-container-panel.caption.de", "Jackpots"),
    ("dlg.jackpot-container-panel.row", "%1: %2"),
    ("dlg.jackpot-container-panel.bad-beat", "Bad beat"),
    ("dlg.jackpot-container-panel.bad-beat.de", "Bad Beat"),
    ("dlg.jackpot-container-panel.board", "Board"),
    ("dlg.jackpot-container-panel.board.de", "Board"),
    ("dlg.jackpot-container-panel.board-all-in-or-fold", "All-in board"),
    ("dlg.jackpot-container-panel.board-all-in-or-fold.de", "All-in-Board"),
    ("dlg.jackpot-container-panel.smart", "Smart"),
    ("dlg.jackpot-container-panel.smart.de", "Smart"),
]

# The table's note that it offers insurance, where the skin places it.
INSURANCE_NOTE_TEXTS = [
    ("dlg.table.label-table-insurance-enable", "Insurance offered"),
    ("dlg.table.label-table-insurance-enable.de", "Versicherung angeboten"),
]


def jackpot_nodes(text):
    """Puts the jackpot container and the jackpot statics into the poker
    table's node (each replacing an earlier copy) and writes their pictures."""
    for name in ("jackpot-container-panel", "jackpot-background", "jackpot-label"):
        text = re.sub(r"    <%s[ >].*?</%s>\n" % (name, name), "", text, flags=re.S)
    x, y, w, h = JACKPOT_PANEL
    rows = "".join(
        '<st_jackpot%d align="left" valign="middle"><pos x="10" y="%d" w="%d" h="18" abs="true"/>'
        '<font face="Arial" size="8" bold="true" color="#FFFFFF"/></st_jackpot%d>' % (i + 1, 30 + 20 * i, w - 20, i + 1)
        for i in range(3))
    nodes = ('    <jackpot-container-panel><pos x="%d" y="%d" w="%d" h="%d"/>'
             '<img src="panels/jackpot_bg_%dx%d.svg" w="%d" h="%d"/>'
             '<st-caption align="center" valign="middle"><pos x="%d" y="15" w="%d" h="20" align="center" '
             'valign="middle" abs="true"/><font face="Arial" size="10" bold="true" color="#F2D16B"/></st-caption>'
             '%s</jackpot-container-panel>\n' % (x, y, w, h, w, h, w, h, w // 2, w - 16, rows))
    nodes += ('    <jackpot-background><pos x="%d" y="%d" w="%d" h="28"/><img src="panels/jackpot_label_bg.svg"/>'
              '</jackpot-background>\n' % (x, y, w))
    nodes += ('    <jackpot-label align="center" valign="middle"><pos x="%d" y="%d" w="%d" h="28"/>'
              '<font face="Arial" size="10" bold="true" color="#F2D16B"/></jackpot-label>\n' % (x, y, w))
    table_end = text.index("  </table>\n", text.index("  <table resize="))
    text = text[:table_end] + nodes + text[table_end:]
    write("panels/jackpot_bg_%dx%d.svg" % (w, h),
          svg(w, h, '<rect x="1" y="1" width="%d" height="%d" rx="10" fill="#1f1508" fill-opacity="0.9" '
                    'stroke="#d4a017" stroke-width="2"/><path d="M12 28 H%d" stroke="#d4a017" stroke-opacity="0.5"/>'
              % (w - 2, h - 2, w - 12)))
    write("panels/jackpot_label_bg.svg", svg(w, 28, '<rect x="1" y="1" width="%d" height="26" rx="8" fill="#1f1508" '
                                                    'stroke="#d4a017" stroke-width="2"/>' % (w - 2)))
    add_skin_texts(JACKPOT_TEXTS)
    add_skin_texts(INSURANCE_NOTE_TEXTS)
    return text


# The combinations panel of a Chinese table (right of the client's rows,
# below the results panel): one button per combination kind, two columns,
# and a close mark; the table's own show and hide buttons above the row
# buttons. The sit-out panel of each game family, over the middle of the
# table: how the seat is away, the time left beside a clock, a help mark
# and the sit-in button.
COMBINATION_NAMES = ["Pair", "Two pairs", "Three of a kind", "Straight", "Flush", "Full house", "Four of a kind",
                     "Straight flush", "Royal flush"]
COMBINATIONS_PANEL = (496, 90, 228, 158)
SIT_OUT_PANEL = (270, 176, 260, 118)
SIT_OUT_FAMILIES = [("", ""), ("_chinese", "-chinese"), ("_rummy", "-rummy"), ("_callbreak", "-callbreak")]
COMBINATION_TEXTS = [("dlg.table.btn-combination-%d" % (i + 1), name) for i, name in enumerate(COMBINATION_NAMES)] + [
    ("dlg.table-chinese-combinations.caption", "Combinations"),
    ("dlg.table-chinese-combinations.btn-hide", "Hide"),
    ("dlg.table.btn-show-chinese-comb", "Combinations"),
    ("dlg.table.btn-hide-chinese-comb", "Hide combos"),
]
SIT_OUT_TEXTS = []
for _node, _key in SIT_OUT_FAMILIES:
    SIT_OUT_TEXTS += [
        ("dlg.table%s-sitout.sitout-status" % _key, "You are sitting out"),
        ("dlg.table%s-sitout.autoplay-status" % _key, "You are played automatically"),
        ("dlg.table%s-sitout.btn-sitin" % _key, "I am back"),
        ("dlg.table%s-sitout.help-hint" % _key,
         "You keep your seat until the time runs out; press \u201cI am back\u201d to play again."),
    ]


def chinese_combinations_and_sit_out_panels(text):
    """Puts the combinations panel, the sit-out panels and the table's show
    and hide buttons of the combinations into the skin (each replacing an
    earlier copy), writes their pictures and adds their texts."""
    names = ["table_chinese_combinations_panel"] + ["table%s_sitout" % node for node, _ in SIT_OUT_FAMILIES]
    for name in names:
        text = re.sub(r"  <%s>.*?</%s>\n" % (name, name), "", text, flags=re.S)
    for name in ("btn-show-chinese-comb", "btn-hide-chinese-comb"):
        text = re.sub(r"    <%s[ >].*?</%s>\n" % (name, name), "", text, flags=re.S)
    x, y, w, h = COMBINATIONS_PANEL
    origin = (x, y)
    buttons = ""
    for kind in range(1, 10):
        column, row = (kind - 1) % 2, (kind - 1) // 2
        buttons += ('<btn-comb comb="%d" useText="true">%s<img src="panels/button.svg" hasHot="true" '
                    'hasDisabled="true"/><font face="Arial" size="8" bold="true" color="#FFFFFF"/></btn-comb>'
                    % (kind, control_pos(origin, 8 + column * 108, 30 + row * 25, 104, 23)))
    buttons += ('<btn-hide>%s<img src="panels/close.svg" hasHot="true" hasDisabled="true"/></btn-hide>'
                % control_pos(origin, w - 26, 6, 20, 20))
    panels = ['  <table_chinese_combinations_panel><pos x="%d" y="%d" w="%d" h="%d"/>'
              '<img src="panels/panel_bg_%dx%d.svg" w="%d" h="%d"/>%s%s</table_chinese_combinations_panel>'
              % (x, y, w, h, w, h, w, h, panel_caption(origin, w - 24, 4, 22), buttons)]
    x, y, w, h = SIT_OUT_PANEL
    origin = (x, y)
    body = ('<st-status align="center" valign="middle">%s<font face="Arial" size="12" bold="true" color="#F2D16B"/>'
            '</st-status>' % control_pos(origin, 24, 10, w - 48, 24))
    body += '<st-timeout-cap>%s<img src="panels/clock.svg"/></st-timeout-cap>' % control_pos(origin, 88, 44, 20, 20)
    body += ('<st-timeout align="left" valign="middle">%s<font face="Arial" size="14" bold="true" color="#FFFFFF"/>'
             '</st-timeout>' % control_pos(origin, 114, 42, 80, 24))
    body += '<st-hint>%s<img src="panels/hint.svg"/></st-hint>' % control_pos(origin, w - 26, 8, 18, 18)
    body += panel_button(origin, "btn-sitin", (w - 120) // 2, h - 42, 120, 30)
    for node, _ in SIT_OUT_FAMILIES:
        name = "table%s_sitout" % node
        panels.append('  <%s><pos x="%d" y="%d" w="%d" h="%d"/><img src="panels/panel_bg_%dx%d.svg" w="%d" h="%d"/>'
                      '%s</%s>' % (name, x, y, w, h, w, h, w, h, body, name))
    text = text.replace("</res>", "\n".join(panels) + "\n</res>")
    button = ('    <%s useText="true"><pos x="688" y="410" w="104" h="22"/><img src="controls/small_button.svg" '
              'hasHot="true" hasDisabled="true"/><font face="Arial" size="9" bold="true" color="#FFFFFF"/></%s>\n')
    table_end = text.index("  </table>\n", text.index("  <table resize="))
    text = (text[:table_end] + button % ("btn-show-chinese-comb", "btn-show-chinese-comb") +
            button % ("btn-hide-chinese-comb", "btn-hide-chinese-comb") + text[table_end:])
    for pw, ph in (COMBINATIONS_PANEL[2:], SIT_OUT_PANEL[2:]):
        write("panels/panel_bg_%dx%d.svg" % (pw, ph),
              svg(pw, ph, '<rect x="1" y="1" width="%d" height="%d" rx="10" fill="#14202a" '
                          'stroke="#d4a017" stroke-width="2"/>' % (pw - 2, ph - 2)))
    write("panels/clock.svg", svg(20, 20, '<circle cx="10" cy="10" r="8.5" fill="none" stroke="#F2D16B" '
                                          'stroke-width="2"/><path d="M10 5 V10 L13.5 12" stroke="#F2D16B" '
                                          'stroke-width="2" fill="none"/>'))
    write("panels/hint.svg", svg(18, 18, '<circle cx="9" cy="9" r="8" fill="#2b5fd9"/><text x="9" y="13.5" '
                                         'font-family="Arial" font-size="12" font-weight="bold" fill="#FFFFFF" '
                                         'text-anchor="middle">?</text>'))
    add_skin_texts(COMBINATION_TEXTS)
    add_skin_texts(SIT_OUT_TEXTS)
    return text


# The side area of the table window: two tabs (the chat and the table's
# information) with the information view under them, over the upper left
# of the felt, right of the window's buttons and left of the top seat; and the table information text that
# the view shows at a cash table, whose placeholder takes the seconds a
# disconnected player keeps the seat.
INFO_TABS = [("btntabchat", 200), ("btntabinfo", 264)]
INFO_TAB_Y = 64
INFO_WINDOW = (200, 88, 176, 92)
TABLE_INFO_PLACEHOLDER = "{seconds}"
TABLE_INFO_LINES = [
    "Welcome! Good luck.",
    "A disconnected player keeps the seat {seconds} s.",
    "Keep the chat friendly.",
]
INFO_TAB_TEXTS = [
    ("dlg.table.btn-chat", "Chat"),
    ("dlg.table.btn-info", "Info"),
]


def info_window_nodes(text):
    """Adds the side tabs and the information view to the table node and the
    table information text to the skin (replacing an earlier copy), writes
    the text's file and adds the tabs' captions."""
    table_end = text.index("  </table>\n", text.index("  <table resize="))
    nodes = "".join(common_control(name, x, INFO_TAB_Y, 60, 20, COMMON_BUTTON, ' useText="true"') + "\n"
                    for name, x in INFO_TABS)
    nodes += common_control("infowindow", *INFO_WINDOW, COMMON_LABEL) + "\n"
    text = text[:table_end] + nodes + text[table_end:]
    text = re.sub(r"  <texts>.*?</texts>\n", "", text, flags=re.S)
    text = text.replace("</res>", '  <texts><text type="table-info" text="table_info.txt" main="%s"/></texts>\n</res>'
                        % TABLE_INFO_PLACEHOLDER)
    write("table_info.txt", "\n".join(TABLE_INFO_LINES) + "\n")
    add_skin_texts(INFO_TAB_TEXTS)
    return text


def main():
    res_path = os.path.join(BASE, "res.xml")
    with open(res_path, encoding="utf-8") as source:
        text = source.read()
    for name in ("table", "table_rummy"):
        start = text.find("  <%s resize=" % name)
        if start >= 0:
            end = "  </%s>\n" % name
            text = text[:start] + text[text.index(end, start) + len(end):]
    text = text.replace("</res>", with_poker_controls(table_node()) + "\n" + rummy_table_node() + "\n</res>")
    text = table_panels(text)
    text = poker_window_nodes(text)
    text = option_and_offer_nodes(text)
    text = chinese_window_controls(text)
    text = stake_panel_node(text)
    text = jackpot_nodes(text)
    text = chinese_combinations_and_sit_out_panels(text)
    text = quick_bet_buttons_and_sound_box(text)
    text = info_window_nodes(text)
    with open(res_path, "w", encoding="utf-8") as out:
        out.write(text)

    add_skin_texts(COMMON_TEXTS)
    add_skin_texts(INFO_BUTTON_TEXTS)
    add_skin_texts(POKER_WINDOW_TEXTS)
    add_skin_texts(SHOWDOWN_AND_LEAVE_TEXTS)
    common_window_pictures()
    window_background_pictures()
    write("colored_frame.svg", svg(800, 560, '<rect x="3" y="3" width="794" height="554" fill="none" '
                                             'stroke="#FFFFFF" stroke-width="6"/>'))
    write("table_backgrounds/base/table_bg.svg",
          svg(800, 560, '<rect width="800" height="560" fill="#0f2a1a"/><ellipse cx="400" cy="280" rx="380" '
                        'ry="250" fill="#3a2414"/>'))
    write("Felt/base/felt.svg", svg(800, 560, '<ellipse cx="400" cy="280" rx="350" ry="225" fill="#2e8b57"/>'))
    write("Cards/face/base/set.svg", card_sheet(40, 56))
    write("Cards/face/base/seat_set.svg", card_sheet(30, 42))
    write("Cards/face/base/own_set.svg", card_sheet(40, 56))
    write("Cards/back/base/back.svg", svg(30, 42, back_cell(0, 0, 30, 42)))
    chinese_card_pictures()
    chinese_pictures()
    poker_control_pictures()
    player_extra_pictures()
    rummy_pictures()
    rummy_card_pictures()
    write("chips/chips14.svg", chips_strip())
    write("chips/chip_shadow.svg", svg(26, 10, '<ellipse cx="13" cy="5" rx="13" ry="5" fill="#000000" '
                                               'fill-opacity="0.4"/>'))
    write("chips/chip_text_bg.svg", svg(40, 16, '<rect width="40" height="16" rx="8" fill="#000000" '
                                                'fill-opacity="0.6"/>'))
    write("insurance_bg.svg", svg(160, 22, '<rect width="160" height="22" rx="11" fill="#000000" '
                                           'fill-opacity="0.6"/>'))
    write("timebar.svg", svg(100, 6, '<rect width="100" height="6" rx="3" fill="#3cb371"/>'))
    write("timebar_bg.svg", svg(104, 10, '<rect width="104" height="10" rx="5" fill="#000000" fill-opacity="0.6"/>'))
    write("roundbar.svg", svg(80, 160, '<circle cx="40" cy="40" r="38" fill="none" stroke="#3cb371" '
                                       'stroke-width="4"/><circle cx="40" cy="120" r="38" fill="none" '
                                       'stroke="#d92b2b" stroke-width="4"/>'))
    pictures = {
        "active": ("#202a30", "#d4a017"), "active_avatar_bg": ("#2a3640", "#d4a017"),
        "folded": ("#202a30", "#555555"), "disconnected": ("#202a30", "#7f2020"),
        "absent": ("#1a1a1a", "#444444"), "frame_default": ("none", "#d4a017"),
        "turn_mark": ("#f2d16b", "#f2d16b"), "empty-seat": ("#15202a", "#3a4a55"),
        "frame_colored": ("none", "#ffffff"), "avatar_mask": ("#ffffff", "#ffffff"),
    }
    for name, (fill, stroke) in pictures.items():
        write("players/%s.svg" % name, player_picture(fill, stroke))
    write("players/turn_mark.svg", turn_mark_picture())
    round_bar_pictures()
    default_sticker_picture()
    # The note badge: a small yellow sheet with a folded corner.
    write("players/note.svg", svg(16, 16, '<path d="M1 1 H11 L15 5 V15 H1 Z" fill="#f2d16b" stroke="#806000"/>'
                                          '<path d="M11 1 V5 H15" fill="none" stroke="#806000"/>'))


if __name__ == "__main__":
    main()
