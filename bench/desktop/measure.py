#!/usr/bin/env python3
"""Measures the windowed game against a bare SDL2 + OpenGL program (not a test; prints figures).

  measure.py startup [--runs N] [--bundle ZIP] [--baseline DIR]
                                       time from process start to the first presented frame, the
                                       whole process when it leaves right after that frame, and
                                       peak memory, of the shipped game (app/ringpour) and of
                                       bare_sdl_gl, in the same run, interleaved; the game once more
                                       with an empty shader cache (a first launch);
                                       also of bare_sdl_gl --triangle (one shaded triangle), the
                                       floor for any program that draws with shaders, and of
                                       bare_sdl_gl --triangle --msaa (the same, 4x multisampled);
                                       with --bundle, also the game unpacked from the zipped install
                                       (scripts/bundle: stripped, with the SDL2 it ships); with
                                       --baseline, also the game of another build folder
  measure.py idle [--seconds S] [--screen board|hand|victory|rating] [--baseline DIR --runs N]
                                       CPU use, frames drawn and main-thread wake-ups over S seconds
                                       (default 60) on a still board (level 4 of the test board, after
                                       pressing Play), on the shipped level 1 with its pulsing tutorial
                                       hand, on the victory screen with its pulsing "Get X3" label, or
                                       on the victory screen under the rating prompt (a level won by a
                                       pour through the board keys first); with --baseline, N rounds
                                       interleaved with another build folder's programs
  measure.py frames                    frame times of a full board (6 pillars, 30 rings, HUD) at
                                       540 x 960, still and while rings move, drawn offscreen; the
                                       moving board once more with the driver's work on a thread of
                                       its own, so draw submission is the game's side alone
                                       (--size WxH draws at another size, default 540x960)
  measure.py window-frames [--size WxH] [--runs N]
                                       frame times in a real window (default 1080 x 1920) while rings
                                       move on a full board, each frame from the start of its pass to
                                       the end of its swap, present included; in the same run and
                                       interleaved, bare_sdl_gl --triangle --msaa at that size drawing
                                       frame after frame (the floor); prints the load average
  measure.py draws                     GL draw calls, state changes and texture uploads per frame of
                                       the board, the victory screen and the shop (the README's
                                       screenshot scripts), and texture uploads while the victory
                                       screen's counter counts

Needs a display for startup and idle: $DISPLAY, or Xvfb, which it starts itself when there is none;
idle also needs xdotool to press Play. --build DIR names the build folder (default: build/default).
"""
import argparse, os, shutil, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
DATA = os.path.join(ROOT, 'platform', 'desktop', 'tests', 'data')


def programs(build):
    bench = os.path.join(build, 'bench', 'desktop')
    return os.path.join(bench, 'bare_sdl_gl'), os.path.join(bench, 'desktop_probe'), os.path.join(build, 'app', 'ringpour')


def board_args():
    return ['--levels', os.path.join(DATA, 'levels.json'), '--layout', os.path.join(DATA, 'layout.json')]


class Display:
    """$DISPLAY if set, else a private Xvfb for the duration (big enough for a phone-sized window)."""

    def __init__(self, screen='1280x1024'):
        self.screen = screen

    def __enter__(self):
        self.xvfb = None
        if os.environ.get('DISPLAY'):
            return self
        if not shutil.which('Xvfb'):
            sys.exit('measure.py: no $DISPLAY and no Xvfb')
        for n in range(90, 120):
            if not os.path.exists('/tmp/.X11-unix/X%d' % n):
                break
        self.xvfb = subprocess.Popen(['Xvfb', ':%d' % n, '-screen', '0', self.screen + 'x24'],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ['DISPLAY'] = ':%d' % n
        time.sleep(1.0)
        return self

    def __exit__(self, *exc):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()


def timed_run(command, env_extra, stay=1.0):
    """Runs a program until it has shown its first frame and `stay` more seconds; returns (seconds to
    the first frame of its own, peak resident memory in MiB, seconds to the first present of any
    kind: the game shows its window cleared to its background before it draws)."""
    env = dict(os.environ, RINGPOUR_REPORT_FIRST_FRAME='1', RINGPOUR_EXIT_AFTER_SECONDS=str(stay + 2), **env_extra)
    start = time.monotonic()
    p = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    first = present = None
    for line in p.stdout:
        if line.startswith('first-frame '):
            first = float(line.split()[1]) - start
        if line.startswith('first-present '):
            present = float(line.split()[1]) - start
    _, status, usage = os.wait4(p.pid, 0)
    p.stdout.close()
    if first is None or status != 0:
        sys.exit('measure.py: %s showed no frame (status %d)' % (command[0], status))
    return first, usage.ru_maxrss / 1024.0, present if present is not None else first


def whole_run(command, env_extra):
    """Seconds from starting a program to its exit when it leaves right after its first frame."""
    env = dict(os.environ, RINGPOUR_EXIT_AFTER_SECONDS='0', **env_extra)
    start = time.monotonic()
    status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env).returncode
    if status != 0:
        sys.exit('measure.py: %s failed (status %d)' % (command[0], status))
    return time.monotonic() - start


def startup(args):
    bare, _, ringpour = programs(args.build)
    data = tempfile.mkdtemp(prefix='ringpour-measure-')
    # The shipped game as a player starts it, on the shipped levels.
    game = [ringpour, '--data-dir', data]
    warm_cache = os.path.join(data, 'shader-cache')
    warm = {'MESA_SHADER_CACHE_DIR': warm_cache}
    with Display():
        timed_run(game, warm)  # the first start makes the store and fills the shader cache
        # The triangle program is the floor under any program that draws with shaders: what it costs
        # over the bare one, the game cannot avoid either.
        # The multisampled one adds a 4x multisampled frame, resolved by a framebuffer blit.
        runs = {'bare SDL2 + GL': [bare], 'one triangle': [bare, '--triangle'],
                'one triangle 4x': [bare, '--triangle', '--msaa'], 'game': game}
        if args.baseline:
            base = programs(args.baseline)[2]
            runs['baseline game'] = [base, '--data-dir', os.path.join(data, 'baseline-data')]
            timed_run(runs['baseline game'], warm)
        if args.bundle:
            unpacked = os.path.join(data, 'unpacked')
            subprocess.run(['unzip', '-q', os.path.abspath(args.bundle), '-d', unpacked], check=True)
            runs['game, zipped install'] = [os.path.join(unpacked, 'ringpour', 'bin', 'ringpour'), '--data-dir',
                                            os.path.join(data, 'bundle-data')]
        for command in runs.values():
            timed_run(command, warm)
        results = {name: [] for name in runs}
        whole = {name: [] for name in runs}
        cold, cold_floor = [], []
        for i in range(args.runs):
            for name, command in runs.items():
                results[name].append(timed_run(command, warm))
                whole[name].append(whole_run(command, warm))
            # A first launch: the shader cache empty.
            empty = os.path.join(data, 'empty-cache-%d' % i)
            cold.append(timed_run(game, {'MESA_SHADER_CACHE_DIR': empty})[0])
            # The same for the multisampled triangle: what one program's first compile costs here.
            cold_floor.append(timed_run(runs['one triangle 4x'], {'MESA_SHADER_CACHE_DIR': empty + '-triangle'})[0])
    shutil.rmtree(data, ignore_errors=True)
    medians = {}
    for name, rs in results.items():
        t = statistics.median(r[0] for r in rs)
        m = statistics.median(r[1] for r in rs)
        w = statistics.median(whole[name])
        medians[name] = (t, m, w)
        c = statistics.median(r[2] for r in rs)
        print('%-20s first frame after %6.1f ms (median of %d; min %.1f, max %.1f; window first shown after %.1f ms)'
              '   whole process %6.1f ms   peak memory %6.1f MiB'
              % (name, t * 1000, len(rs), min(r[0] for r in rs) * 1000, max(r[0] for r in rs) * 1000, c * 1000,
                 w * 1000, m))
    (bt, bm, bw), (gt, gm, gw) = medians['bare SDL2 + GL'], medians['game']
    ft = medians['one triangle 4x'][0]
    for name, what in (('one triangle', 'drawing with shaders'), ('one triangle 4x', 'a plain multisampled picture')):
        t, m, w = medians[name]
        print('%s / bare: start-up %.2f x, whole process %.2f x, memory %.2f x (the floor for %s here)'
              % (name, t / bt, w / bw, m / bm, what))
    print('game first frame / one triangle 4x: %.2f x (target <= 1.1)' % (gt / ft))
    print('game whole process / bare: %.2f x (target <= 1.15)' % (gw / bw))
    if 'game, zipped install' in medians:
        zt, _, zw = medians['game, zipped install']
        print('zipped install: first frame / one triangle 4x %.2f x, whole process / bare %.2f x' % (zt / ft, zw / bw))
    print('game / bare: start-up %.2f x, memory %.2f x' % (gt / bt, gm / bm))
    if 'baseline game' in medians:
        at, am, aw = medians['baseline game']
        print('game / baseline game: first frame %.2f x, whole process %.2f x, peak memory %.2f x'
              % (gt / at, gw / aw, gm / am))
    print('game peak memory / one triangle 4x: %.2f x (target <= 1.15)' % (gm / medians['one triangle 4x'][1]))
    ct = statistics.median(cold)
    print('game, empty shader cache (a first launch): first frame after %.1f ms = %.2f x a warm start (target <= 2)'
          % (ct * 1000, ct / gt))
    ft_cold = statistics.median(cold_floor)
    print('one triangle 4x, empty shader cache: first frame after %.1f ms = %.2f x its warm start, %.1f ms more '
          '(the driver compiling one program and its state); the game pays %.1f ms more'
          % (ft_cold * 1000, ft_cold / ft, (ft_cold - ft) * 1000, (ct - gt) * 1000))


def cpu_seconds(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def one_move_levels(directory):
    """Levels won by one pour (tap 1, then tap 2). Level 5 offers the x3 multiplier, whose "Get X"
    label pulses; the others offer none, and winning level 4 asks for the rating prompt."""
    import json
    levels = [{'level': n, 'award': 20, 'boost': 3 if n == 5 else 0, 'process': 0.1,
               'rows': [{'tall': 3, 'target': 0, 'circle': 2}, {'tall': 2, 'target': 2, 'circle': 0}]}
              for n in range(1, 8)]
    path = os.path.join(directory, 'one-move.json')
    with open(path, 'w') as f:
        json.dump({'levels': levels}, f)
    return path


# What each idle screen needs: the stored level, the board (None: the test board; 'shipped': the
# shipped levels; 'one-move': levels won by one pour), and whether a level is won first.
IDLE_SCREENS = {
    'board': (4, None, False),   # level 4 of the test board: no tutorial hand, nothing moves
    'hand': (1, 'shipped', False),  # the shipped level 1 with its pulsing tutorial hand
    'victory': (5, 'one-move', True),  # the victory screen with the pulsing "Get X3" label
    'rating': (4, 'one-move', True),   # the victory screen under the rating prompt
}


def wakeups(pid):
    """Context switches of the process's main thread so far (each a wake-up of its loop, or a
    preemption)."""
    total = 0
    with open('/proc/%d/task/%d/status' % (pid, pid)) as f:
        for line in f:
            if line.startswith(('voluntary_ctxt_switches', 'nonvoluntary_ctxt_switches')):
                total += int(line.split()[1])
    return total


def idle_once(build, screen, seconds):
    """One window run of `screen`: (seconds measured, CPU seconds, frames drawn in them, median CPU
    of the renderer per drawn frame in ms, main-thread wake-ups, frames drawn before)."""
    _, probe, ringpour = programs(build)
    level, board, win = IDLE_SCREENS[screen]
    data = tempfile.mkdtemp(prefix='ringpour-measure-')
    seed = subprocess.run([ringpour, '--headless', '--script', '-', '--data-dir', data],
                          input='store int Level %d\n' % level, text=True, capture_output=True)
    if seed.returncode != 0:
        sys.exit('measure.py: cannot prepare the store: ' + seed.stdout[-300:])
    levels = [] if board == 'shipped' else board_args()
    if board == 'one-move':
        levels[1] = one_move_levels(data)
    # The board comes in, or the level is won and the victory screen's animations play out.
    settle = 14.0 if win else 4.0
    env = dict(os.environ, RINGPOUR_REPORT_FRAMES='1', RINGPOUR_EXIT_AFTER_SECONDS=str(settle + seconds + 1))
    p = subprocess.Popen([probe, 'window'] + levels + ['--data-dir', data], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, env=env, text=True)
    time.sleep(2.0)
    window = subprocess.run(['xdotool', 'search', '--sync', '--name', 'Ringpour'], capture_output=True,
                            text=True).stdout.split()
    if not window:
        sys.exit('measure.py: no game window')
    # Play sits at canvas (0, -150): virtual (540, 1110), that is (270, 555) in a 540 x 960 window.
    subprocess.run(['xdotool', 'mousemove', '--window', window[0], '270', '555', 'click', '1'], check=True)
    if win:
        time.sleep(1.5)
        # The board keys tap the pillars: pour pillar 1 onto pillar 2.
        subprocess.run(['xdotool', 'key', '--window', window[0], '1'], check=True)
        time.sleep(0.8)
        subprocess.run(['xdotool', 'key', '--window', window[0], '2'], check=True)
        time.sleep(settle - 4.3)
    else:
        time.sleep(settle - 2.0)
    begin, cpu0, wake0 = time.monotonic(), cpu_seconds(p.pid), wakeups(p.pid)
    time.sleep(seconds)
    end, cpu1, wake1 = time.monotonic(), cpu_seconds(p.pid), wakeups(p.pid)
    frames = [line.split() for line in p.stdout if line.startswith('frame ')]
    p.wait()
    shutil.rmtree(data, ignore_errors=True)
    inside = [f for f in frames if begin <= float(f[2]) <= end]
    cost = statistics.median(float(f[3]) for f in inside) if inside else 0.0
    return end - begin, cpu1 - cpu0, len(inside), cost, wake1 - wake0, sum(1 for f in frames if float(f[2]) < begin)


def floor_per_frame(build, seconds, extra):
    """CPU milliseconds per presented frame of bare_sdl_gl with `extra` flags, presenting about 60
    frames a second for `seconds`: what any frame shown in the window costs here, whatever it draws
    (start-up included, which a run of some seconds spreads thin)."""
    bare, _, _ = programs(build)
    env = dict(os.environ, RINGPOUR_EXIT_AFTER_SECONDS=str(seconds))
    p = subprocess.Popen([bare] + extra, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    out = p.stdout.read()
    _, status, usage = os.wait4(p.pid, 0)
    frames = [int(l.split()[1]) for l in out.splitlines() if l.startswith('frames-drawn ')]
    if status != 0 or not frames or frames[0] == 0:
        sys.exit('measure.py: bare_sdl_gl %s drew nothing' % ' '.join(extra))
    return 1000 * (usage.ru_utime + usage.ru_stime) / frames[0]


def idle(args):
    if not shutil.which('xdotool'):
        sys.exit('measure.py: idle needs xdotool to press Play')
    builds = [('this build', args.build)] + ([('baseline', args.baseline)] if args.baseline else [])
    results = {name: [] for name, _ in builds}
    floors = {'clear and swap': [], 'full-size picture copied and swapped': [], 'one triangle 4x': []}
    with Display():
        for _ in range(args.runs if args.baseline else 1):
            for name, build in builds:
                results[name].append(idle_once(build, args.screen, args.seconds))
            floors['clear and swap'].append(floor_per_frame(args.build, args.seconds, []))
            floors['full-size picture copied and swapped'].append(floor_per_frame(args.build, args.seconds, ['--copy']))
            floors['one triangle 4x'].append(floor_per_frame(args.build, args.seconds, ['--triangle', '--msaa']))
    for name, rs in results.items():
        for seconds, cpu, drawn, cost, wakes, before in rs:
            per_frame = 1000 * cpu / drawn if drawn else 0.0
            print('%s, %s: %.1f s, CPU %.2f s = %.2f%% of one core, frames drawn %d, CPU per drawn frame %.2f ms '
                  '(the renderer\'s own %.2f ms median), main-thread wake-ups %d; %d frames drawn before'
                  % (name, args.screen, seconds, cpu, 100 * cpu / seconds, drawn, per_frame, cost, wakes, before))
    if args.baseline:
        def med(name, f):
            return statistics.median(f(r) for r in results[name])
        per = lambda r: r[1] / r[2] if r[2] else 0.0
        share = lambda r: r[1] / r[0]
        a, b = med('this build', per), med('baseline', per)
        print('%s: CPU per drawn frame %.2f ms against %.2f ms (%.2f x); share of a core %.2f%% against %.2f%%'
              % (args.screen, 1000 * a, 1000 * b, a / b if b else 0.0, 100 * med('this build', share),
                 100 * med('baseline', share)))
    for name, v in floors.items():
        print('floor, bare_sdl_gl %s at about 60 frames a second: CPU per presented frame %.2f ms (median of %d)'
              % (name, statistics.median(v), len(v)))


def frames(args):
    _, probe, _ = programs(args.build)
    still = 'store int Level 4\nstart\nadvance 0.5\nclick startBtn\nadvance 2\n'
    moving = still + 'tap 0\nadvance 0.7\ntap 1\n'
    # llvmpipe shades vertices and bins triangles inside the draw calls, on the calling thread, so
    # "draw submission" there includes work a GPU does. Mesa's threaded dispatch (mesa_glthread) moves
    # the driver's work to a thread of its own, which leaves the game's own cost of issuing the frame.
    runs = (('still full board', still, 240, {}), ('rings moving', moving, 40, {}),
            ('rings moving, driver on its own thread (submission = the game\'s own cost)', moving, 40,
             {'mesa_glthread': 'true'}))
    with tempfile.TemporaryDirectory() as d:
        for name, script, count, env in runs:
            path = os.path.join(d, 'script.txt')
            with open(path, 'w') as f:
                f.write(script)
            out = subprocess.run([probe, 'frames', '--script', path, '--frames', str(count), '--size', args.size]
                                 + board_args(),
                                 capture_output=True, text=True, env=dict(os.environ, **env))
            print('== %s ==' % name)
            print(out.stdout.strip() or out.stderr.strip()[-400:])
            if env:
                print('(only draw submission counts here: the game itself runs without threaded dispatch, which on '
                      'llvmpipe makes whole frames slower)')


def window_frames(args):
    bare, probe, ringpour = programs(args.build)
    width, height = (int(v) for v in args.size.split('x'))
    data = tempfile.mkdtemp(prefix='ringpour-measure-')
    seed = subprocess.run([ringpour, '--headless', '--script', '-', '--data-dir', data],
                          input='store int Level 4\n', text=True, capture_output=True)
    if seed.returncode != 0:
        sys.exit('measure.py: cannot prepare the store: ' + seed.stdout[-300:])
    game_frames, floor_frames = [], []
    load = os.getloadavg()
    with Display('%dx%d' % (width + 100, height + 100)):
        for _ in range(args.runs):
            out = subprocess.run([probe, 'window-frames', '--frames', '120', '--size', args.size, '--data-dir', data]
                                 + board_args(), capture_output=True, text=True)
            if out.returncode != 0:
                sys.exit('measure.py: the game in the window failed: ' + (out.stdout + out.stderr)[-400:])
            game_frames += [float(l.split()[1]) for l in out.stdout.splitlines() if l.startswith('frame-ms ')]
            env = dict(os.environ, RINGPOUR_REPORT_FRAMES='1', RINGPOUR_EXIT_AFTER_SECONDS='3')
            out = subprocess.run([bare, '--triangle', '--msaa', '--size', args.size], capture_output=True, text=True,
                                 env=env)
            floor_frames += [float(l.split()[1]) for l in out.stdout.splitlines() if l.startswith('frame-ms ')][10:]
    shutil.rmtree(data, ignore_errors=True)
    load = tuple((a + b) / 2 for a, b in zip(load, os.getloadavg()))

    def summary(v):
        v = sorted(v)
        return 'median %6.2f ms, p95 %6.2f ms (%d frames)' % (statistics.median(v), v[int(0.95 * (len(v) - 1))], len(v))
    print('load average during the run: %.1f %.1f %.1f' % load)
    print('game, full board while rings move, %s window, frame with present: %s (target <= 16.7 ms)'
          % (args.size, summary(game_frames)))
    print('floor, one 4x multisampled triangle, cleared, resolved and swapped: %s' % summary(floor_frames))


def draws(args):
    _, probe, _ = programs(args.build)
    shots = os.path.join(ROOT, 'platform', 'desktop', 'screenshots')
    won = 'start\nadvance 0.5\nclick startBtn\nadvance 1.5\ntap 0\nadvance 0.8\ntap 1\n'
    # The victory screen opens about 2.5 s after the winning pour; its counter then counts for 1 s.
    counting = won + 'advance 2.6\n'
    runs = (('board', os.path.join(shots, 'board-mid-move.txt'), None), ('victory', os.path.join(shots, 'victory-multiplier.txt'), None),
            ('shop', os.path.join(shots, 'shop.txt'), None), ('victory while its counter counts', None, counting))
    with tempfile.TemporaryDirectory() as d:
        for name, path, script in runs:
            if script is not None:
                path = os.path.join(d, 'script.txt')
                with open(path, 'w') as f:
                    f.write(script)
            out = subprocess.run([probe, 'frames', '--script', path, '--frames', '60'], capture_output=True, text=True)
            print('== %s ==' % name)
            lines = [l for l in out.stdout.splitlines() if l.startswith(('GL calls', 'texture uploads', 'per frame', 'UI:'))]
            print('\n'.join(lines) or out.stderr.strip()[-400:])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('what', choices=['startup', 'idle', 'frames', 'window-frames', 'draws'])
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'default'))
    parser.add_argument('--runs', type=int, default=7)
    parser.add_argument('--seconds', type=float, default=60)
    parser.add_argument('--screen', choices=sorted(IDLE_SCREENS), default='board')
    parser.add_argument('--size', default=None)
    parser.add_argument('--bundle', default=None, help='startup: the zip scripts/bundle wrote')
    parser.add_argument('--baseline', default=None, help='idle, startup: another build folder, measured interleaved')
    args = parser.parse_args()
    if args.size is None:
        args.size = '1080x1920' if args.what == 'window-frames' else '540x960'
    if args.what == 'window-frames' and '--runs' not in sys.argv:
        args.runs = 3
    {'startup': startup, 'idle': idle, 'frames': frames, 'window-frames': window_frames, 'draws': draws}[args.what](args)


if __name__ == '__main__':
    main()
