<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialGround" tilewidth="16" tileheight="16" tilecount="64" columns="8">
 <properties>
  <property name="DamagedTileRock" type="int" value="33"/>
  <property name="Type" value="Ground"/>
 </properties>
 <image source="TutorialGround.png" width="128" height="128"/>
 <tile id="0" type="Grass">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="1" type="GrassTufts">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="2" type="DirtPath">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="3" type="Concrete">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="4" type="CellFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="5" type="CorridorFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="6" type="CanteenFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="7" type="ShowerFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="8" type="GymFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="9" type="KitchenFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="10" type="InfirmaryFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="11" type="StaffFloor">
  <properties>
   <property name="TransTileId_UP" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="12" type="Road"/>
 <tile id="13" type="RoadLine"/>
 <tile id="14" type="Earth">
  <properties>
   <property name="Earth" type="bool" value="true"/>
   <property name="TransTileId_Floor" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="15" type="EarthStones">
  <properties>
   <property name="Earth" type="bool" value="true"/>
   <property name="TransTileId_Floor" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="16" type="YardLine_0"/>
 <tile id="17" type="YardLine_1"/>
 <tile id="18" type="YardLine_2"/>
 <tile id="19" type="YardLine_3"/>
 <tile id="20" type="YardLine_4"/>
 <tile id="21" type="YardLine_5"/>
 <tile id="22" type="YardLine_6"/>
 <tile id="23" type="YardLine_7"/>
 <tile id="24" type="YardLine_8"/>
 <tile id="25" type="YardLine_9"/>
 <tile id="26" type="YardLine_10"/>
 <tile id="27" type="YardLine_11"/>
 <tile id="28" type="YardLine_12"/>
 <tile id="29" type="YardLine_13"/>
 <tile id="30" type="YardLine_14"/>
 <tile id="31" type="YardLine_15"/>
 <tile id="32" type="EarthTunnel">
  <properties>
   <property name="Earth" type="bool" value="true"/>
   <property name="TransTileId_Down" type="int" value="35"/>
   <property name="Walkable" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="33" type="EarthRock"/>
 <tile id="34" type="FloorHole"/>
 <tile id="35" type="EarthTunnelUp">
  <properties>
   <property name="Earth" type="bool" value="true"/>
   <property name="Walkable" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
